// Reading a particle effect's property list.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <pugixml.hpp>
#include <string_view>

#include "engine/runtime/Director.h"
#include "engine/scene/ParticleConfig.h"

namespace eng {

namespace {

// Writes `out` only on success, so a value of the wrong kind, without a number or not finite
// leaves the caller's default standing.
bool number(const pugi::xml_node& value, float& out) {
    std::string_view kind = value.name();
    if (kind != "real" && kind != "integer") return false;
    const char* text = value.child_value();
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (end == text || !std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
}

// <true/> or <false/>, or a number (non-zero is true).
bool flag(const pugi::xml_node& value, bool& out) {
    std::string_view kind = value.name();
    if (kind == "true" || kind == "false") {
        out = kind == "true";
        return true;
    }
    float v = 0;
    if (!number(value, v)) return false;
    out = v != 0;
    return true;
}

}  // namespace

// Fills a Config held by a unique_ptr and hands it to config_ only at the end, so every failed
// return leaves config_ untouched. It expects config_ to be null on entry, as it is when create
// calls it.
bool ParticleSystem::load(const std::string& file) {
    std::vector<uint8_t> data;
    if (!director().assets().read(file, data)) return false;  // reported as missing
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(data.data(), data.size());
    pugi::xml_node dict = doc.child("plist").child("dict");
    // Both are checked below, because pugixml can leave a partly built tree behind after a parse
    // error, and a well-formed file may still lack the dictionary.
    if (!parsed || !dict) {
        director().diagnostics().warnOnce("bad asset: " + file);
        return false;
    }

    auto config = std::make_unique<Config>();
    Config& c = *config;
    bool hasRate = false;
    struct Key {
        const char* name;
        float* value;
    };
    // The plain numeric settings, each tied to its field in the new Config, whose default stays
    // unless number succeeds. A new setting of this kind needs a field and a row here; keys with
    // other value types or extra rules are handled in the loop.
    const Key keys[] = {
        {"emissionRate", &c.emissionRate},
        {"duration", &c.duration},
        {"lifespan", &c.lifespan},
        {"lifespanVariance", &c.lifespanVariance},
        {"speed", &c.speed},
        {"speedVariance", &c.speedVariance},
        {"angle", &c.angle},
        {"angleVariance", &c.angleVariance},
        {"gravityX", &c.gravityX},
        {"gravityY", &c.gravityY},
        {"positionVarianceX", &c.positionVarianceX},
        {"positionVarianceY", &c.positionVarianceY},
        {"startColorRed", &c.startColor[0]},
        {"startColorGreen", &c.startColor[1]},
        {"startColorBlue", &c.startColor[2]},
        {"startColorAlpha", &c.startColor[3]},
        {"startColorVarianceRed", &c.startColorVariance[0]},
        {"startColorVarianceGreen", &c.startColorVariance[1]},
        {"startColorVarianceBlue", &c.startColorVariance[2]},
        {"startColorVarianceAlpha", &c.startColorVariance[3]},
        {"endColorRed", &c.endColor[0]},
        {"endColorGreen", &c.endColor[1]},
        {"endColorBlue", &c.endColor[2]},
        {"endColorAlpha", &c.endColor[3]},
        {"endColorVarianceRed", &c.endColorVariance[0]},
        {"endColorVarianceGreen", &c.endColorVariance[1]},
        {"endColorVarianceBlue", &c.endColorVariance[2]},
        {"endColorVarianceAlpha", &c.endColorVariance[3]},
        {"startSize", &c.startSize},
        {"startSizeVariance", &c.startSizeVariance},
        {"endSize", &c.endSize},
        {"endSizeVariance", &c.endSizeVariance},
        {"rotationSpeed", &c.rotationSpeed},
        {"rotationSpeedVariance", &c.rotationSpeedVariance},
    };
    // Read as a float so that the range can be checked before the conversion to int, which is
    // undefined for values int cannot hold.
    float total = float(c.totalParticles);
    // <key>name</key> followed by its value element; unknown keys are skipped.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        std::string_view name = k.child_value();
        // With pugixml's default options, comments and whitespace between elements make no nodes,
        // so the next sibling is the value element.
        pugi::xml_node value = k.next_sibling();
        if (!value) break;
        if (name == "texture") {
            if (std::string_view(value.name()) == "string") c.texture = value.child_value();
        } else if (name == "totalParticles") {
            number(value, total);
        } else if (name == "blendAdditive") {
            flag(value, c.blendAdditive);
        } else {
            for (const Key& key : keys) {
                if (name == key.name) {
                    // The rate also records whether it was readable, since a missing or unusable
                    // one is worked out from the total below. If the key occurs twice, the last
                    // one decides hasRate.
                    if (key.value == &c.emissionRate)
                        hasRate = number(value, c.emissionRate);
                    else
                        number(value, *key.value);
                    break;
                }
            }
        }
    }
    // Keep the numbers usable whatever the file says.
    c.totalParticles = total >= 0 && total <= 100000 ? int(total) : (total < 0 ? 0 : 100000);
    // Needs the total already clamped above. The derived rate replaces a full set of particles
    // once per lifespan: 200 particles living 4 s give 50 per second. A lifespan of zero or less
    // gives rate 0, which emits nothing.
    if (!hasRate || c.emissionRate < 0)
        c.emissionRate = c.lifespan > 0 ? float(c.totalParticles) / c.lifespan : 0;
    // From here on the node owns the settings, and its destructor deletes them.
    config_ = config.release();
    return true;
}

}  // namespace eng
