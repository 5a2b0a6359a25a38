#pragma once
// A line of text in a TrueType font at a pixel size (the em size).
#include <string>

#include "engine/scene/Node.h"

namespace eng {

class Texture;
class Font;

class Label : public Node {
public:
    // Anchor (0.5, 0.5); content size = the text's extent at `fontSize`. A missing font is
    // reported once by name; the label then measures with a stand-in and draws nothing.
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize);
    ~Label() override;
    const char* typeName() const override { return "Label"; }

    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    float fontSize() const { return fontSize_; }
    const std::string& fontFile() const { return fontFile_; }
    // The text rasterised white-on-transparent (colour is applied when drawn); rebuilt only
    // when the text changes. Null for an empty text or a missing font.
    Texture* texture() const { return texture_; }

protected:
    Label() = default;
    void draw(DrawList& out, const Affine& world) const override;

private:
    void rebuild();
    std::string text_;
    std::string fontFile_;
    float fontSize_ = 0;
    Font* font_ = nullptr;        // owned by the font cache
    Texture* texture_ = nullptr;  // retained
};

}  // namespace eng
