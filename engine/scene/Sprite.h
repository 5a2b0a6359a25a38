#pragma once
// A node that draws one picture at its content size.
#include <string>

#include "engine/scene/Node.h"

namespace eng {

class Texture;

class Sprite : public Node {
public:
    // Loads the picture through the texture cache (a missing file gives the placeholder,
    // reported once). Anchor (0.5, 0.5); content size = the picture's pixel size.
    static Sprite* create(const std::string& file);
    ~Sprite() override;
    const char* typeName() const override { return "Sprite"; }

    // Takes the whole new picture and its size.
    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* texture() const { return texture_; }
    // The file name the current picture came from.
    const std::string& file() const;

protected:
    Sprite() = default;
    void draw(DrawList& out, const Affine& world) const override;

private:
    Texture* texture_ = nullptr;  // retained
};

}  // namespace eng
