/*
 * Holds one retained texture and draws it as a single item. Setting a picture by name or by
 * pointer ends in the same swap, which marks the drawing changed and takes over the picture's
 * size; draw then uses the content size, so a size set afterwards stretches the picture.
 */
#include "engine/scene/Sprite.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/TextureCache.h"

namespace eng {

Sprite* Sprite::create(const std::string& file) {
    Sprite* s = new Sprite();
    s->setAnchor({0.5f, 0.5f});
    s->setTexture(file);
    s->autorelease();
    return s;
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

void Sprite::setTexture(const std::string& file) {
    setTexture(director().textures().get(file));
}

void Sprite::setTexture(Texture* texture) {
    // Retaining before releasing keeps the texture alive when the same one is set again and this
    // sprite holds its last reference.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    markDrawingChanged();
    // Setting null removes the picture but keeps the old content size.
    if (texture_) setContentSize(Size(float(texture_->width()), float(texture_->height())));
}

const std::string& Sprite::file() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    return texture_ ? texture_->name() : none;
}

void Sprite::draw(DrawList& out, const Affine& world) const {
    if (!texture_) return;
    DrawItem& item = out.emplace_back();
    item.texture = texture_;
    item.world = world;
    const Size cs = contentSize();
    item.width = cs.width;
    item.height = cs.height;
    item.color = color();
    item.opacity = opacity();
    item.flippedX = flippedX();
    item.node = this;
}

}  // namespace eng
