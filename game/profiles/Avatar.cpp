/*
 * Maps a child's stored picture and colour numbers to a file name and a tint, and builds the
 * avatar sprite from them. addAvatar scales the card to the wanted size and hangs the picture
 * under it, so moving, scaling or pressing the returned card takes the picture along.
 */
#include "game/profiles/Avatar.h"

#include "game/scene_base/ScenePattern.h"

namespace profiles {

namespace {

constexpr const char* kCardPicture = "Gate_Key.png";
constexpr eng::Color3B kColours[kAvatarColours] = {
    {255, 196, 64},  {92, 184, 255},  {120, 214, 110},
    {255, 128, 160}, {176, 136, 255}, {255, 150, 84},
};
constexpr float kPictureShare = 0.8f;  // of the card's side

}  // namespace

std::string avatarPicture(int avatar) {
    // An unknown number falls back to picture 1, so the name built here stays within the range.
    if (avatar < 1 || avatar > kAvatarPictures) avatar = 1;
    return "Object_" + std::to_string(avatar) + ".png";
}

eng::Color3B avatarColour(int colour) {
    return colour >= 1 && colour <= kAvatarColours ? kColours[colour - 1] : kColours[0];
}

eng::Sprite* addAvatar(eng::Layer* layer, const std::string& name, const Child& child, float side,
                       eng::Vec2 position) {
    eng::Sprite* card = scene_base::addSprite(layer, kCardPicture, name);
    const eng::Size cardSize = card->contentSize();
    // The scale comes from the width alone and applies to both axes; a card without a width keeps
    // its own scale.
    if (cardSize.width > 0) card->setScale(side / cardSize.width);
    card->setColor(avatarColour(child.colour));
    card->setPosition(position);
    eng::Sprite* picture = eng::Sprite::create(avatarPicture(child.avatar));
    picture->setName(name + ".picture");
    const eng::Size size = picture->contentSize();
    // Measured against the unscaled card, because the card's scale applies to its child as well. A
    // 200 wide card gets a 160 wide picture, and shown at side 64 the picture is 51.2 wide. Using
    // side here would scale it twice.
    if (size.width > 0 && cardSize.width > 0)
        picture->setScale(kPictureShare * cardSize.width / size.width);
    picture->setPosition({cardSize.width / 2, cardSize.height / 2});
    card->addChild(picture);
    return card;
}

}  // namespace profiles
