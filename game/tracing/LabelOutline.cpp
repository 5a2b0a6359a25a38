/*
 * Rates the contrast of two colours and draws a dark rim behind a label's text. The two parts are
 * independent: the caller compares the ratio with kReadableContrast and then calls for the
 * outline.
 */
#include "game/tracing/LabelOutline.h"

#include <algorithm>
#include <cmath>

namespace tracing {

namespace {

constexpr const char* kOutlineName = "labelOutline";

float linear(uint8_t channel) {
    const float c = static_cast<float>(channel) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float luminance(eng::Color3B c) {
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

}  // namespace

// The 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21, in either argument
// order.
float contrastRatio(eng::Color3B a, eng::Color3B b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

void outline(eng::Label* label, float width) {
    if (!label) return;
    // One named copy proves the outline exists, so a repeated call adds no second set.
    for (const eng::Node* child : label->children())
        if (child->name() == kOutlineName) return;
    // Eight copies around the text: its edges, and the corners between them.
    const float d = width * 0.7071f;
    // For width 5, d is about 3.54, which puts the diagonal copies 5 pixels out as well.
    const eng::Vec2 offsets[] = {{width, 0}, {-width, 0}, {0, width}, {0, -width},
                                 {d, d},     {-d, d},     {d, -d},    {-d, -d}};
    const eng::Size size = label->contentSize();
    for (const eng::Vec2& o : offsets) {
        eng::Label* copy = eng::Label::create(label->text(), label->fontFile(), label->fontSize());
        copy->setName(kOutlineName);
        copy->setColor(kOutlineInk);
        copy->setPosition(size.width / 2 + o.x, size.height / 2 + o.y);
        label->addChild(copy, -1);
    }
}

}  // namespace tracing
