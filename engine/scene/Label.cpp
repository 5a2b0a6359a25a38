/*
 * Turns a string into one texture and draws it as a single quad. create() and setText() both go
 * through rebuild(), which sets the content size and replaces the texture that draw() later reads.
 */
#include "engine/scene/Label.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/TextureCache.h"

namespace eng {

namespace {

std::size_t codePoints(const std::string& s) {
    std::size_t n = 0;
    // Skips UTF-8 continuation bytes (10xxxxxx), so the two-byte letter C3 A9 adds 1, not 2.
    for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
    return n;
}

}  // namespace

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize) {
    Label* l = new Label();
    l->setAnchor({0.5f, 0.5f});
    l->text_ = text;
    l->fontFile_ = fontFile;
    l->fontSize_ = fontSize;
    l->font_ = director().fonts().get(fontFile);
    l->rebuild();
    l->autorelease();
    return l;
}

Label::~Label() {
    if (texture_) texture_->release();
}

void Label::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void Label::rebuild() {
    if (texture_) texture_->release();
    texture_ = nullptr;
    // Without a font each code point counts as 0.6 em: 5 of them at size 20 give 60 x 20.
    if (!font_) {
        // Stand-in metrics, so that layout still has a size to work with.
        setContentSize(Size(0.6f * fontSize_ * float(codePoints(text_)), fontSize_));
        return;
    }
    Font::Metrics m = font_->measure(text_, fontSize_);
    setContentSize(Size(m.width, m.height));
    if (!text_.empty()) {
        texture_ = font_->rasterize(text_, fontSize_);
        if (texture_) texture_->retain();
    }
}

void Label::draw(DrawList& out, const Affine& world) const {
    if (!texture_) return;
    DrawItem& item = out.emplace_back();
    item.texture = texture_;
    item.world = world;
    // The quad takes the texture's whole-pixel size, not the content size: a text measured 40.3
    // wide is drawn 41 wide.
    item.width = float(texture_->width());
    item.height = float(texture_->height());
    item.color = color();
    item.opacity = opacity();
    item.flippedX = flippedX();
    item.node = this;
}

}  // namespace eng
