// Particle systems: property lists, emission over time, drawing, repeatability, bad files.
#include <cmath>
#include <sstream>

#include "engine/runtime/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/engine/EngineFixture.h"

using namespace eng;

namespace {

// A long step in seconds that keeps the sums simple: a rate of 100 per second owes 10 particles a
// frame.
constexpr float kStep = 0.1f;

class Particles : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since writing the picture and making the stage both rely on
        // the fixture it prepares.
        EngineTest::SetUp();
        writePng("dot.png", 8, 8);
        scene = stage();
    }
    // A property list with `keys` ("name", "<real>1</real>" pairs) plus the dot picture.
    void writePlist(const std::string& file,
                    const std::vector<std::pair<std::string, std::string>>& keys) {
        std::ostringstream s;
        s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
          << "  <key>texture</key><string>dot.png</string>\n";
        // Values go in as raw XML, so a test can choose the element type as well as the value,
        // including a type that does not suit the key.
        for (auto& [k, v] : keys) s << "  <key>" << k << "</key>" << v << "\n";
        s << "</dict>\n</plist>\n";
        writeFile(file, s.str());
    }
    // Putting the system on stage is what lets it emit. The scene then holds it, so the returned
    // pointer stays usable until the test removes it.
    ParticleSystem* place(const std::string& file, Vec2 at = {100, 100}) {
        ParticleSystem* p = ParticleSystem::create(file);
        p->setPosition(at);
        scene->addChild(p);
        return p;
    }
    // std::to_string writes plain decimals with six places and no exponent, so 0.5 becomes
    // 0.500000 and a huge value is written out digit by digit.
    static std::string real(float v) { return "<real>" + std::to_string(v) + "</real>"; }

    Scene* scene = nullptr;
};

TEST_F(Particles, EmitsAtItsRateForItsDurationUpToItsTotal) {
    writePlist("burst.plist", {{"totalParticles", "<integer>30</integer>"},
                               {"emissionRate", real(100)},
                               {"duration", real(0.5f)},
                               {"lifespan", real(10)}});
    ParticleSystem* p = place("burst.plist");
    // Creating and placing the system emits nothing by itself; the first particles come with the
    // first frame.
    EXPECT_EQ(p->liveParticles(), 0u);
    EXPECT_TRUE(p->emitterActive());
    frames(1, kStep);  // 10 per frame of 0.1 s
    EXPECT_EQ(p->liveParticles(), 10u);
    frames(4, kStep);  // capped at 30 alive
    EXPECT_EQ(p->liveParticles(), 30u);
    // Five frames of 0.1 s use up the duration of 0.5 s. By then 50 particles were owed, but the
    // total of 30 was reached in the third frame and the rest were dropped. With a life of 10 s
    // none dies during the test, so the count must hold at 30 afterwards.
    EXPECT_FALSE(p->emitterActive());
    frames(3, kStep);
    EXPECT_EQ(p->liveParticles(), 30u);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(Particles, ParticlesMoveWithGravityAndDieAtTheEndOfTheirLife) {
    // A rate of 10 for 0.1 s yields a single particle. Its life of 0.35 s ends between two steps,
    // at 0.3 and 0.4 s, so rounding in the summed time cannot decide whether it is still alive.
    writePlist("one.plist", {{"totalParticles", "<integer>1</integer>"},
                             {"emissionRate", real(10)},
                             {"duration", real(0.1f)},
                             {"lifespan", real(0.35f)},
                             {"speed", real(100)},
                             {"angle", real(0)},
                             {"gravityY", real(-100)},
                             {"startSize", real(20)},
                             {"endSize", real(10)}});
    ParticleSystem* p = place("one.plist");
    frames(1, kStep);  // born, age 0, at the emitter
    ASSERT_EQ(p->liveParticles(), 1u);
    // Gravity changes the velocity first and the new velocity then moves the particle: -10 and
    // then -20 units per second, over 0.1 s each, give -1 - 2 = -3. The exact curve would give -2,
    // so changing the order of the two updates breaks the expected position.
    frames(2, kStep);  // 0.2 s: x = 100 * 0.2, y = -(100 * 0.1 * 0.1) - (100 * 0.2 * 0.1)
    const DrawList& list = director().drawList();
    ASSERT_EQ(list.size(), 1u);
    const DrawItem& d = list[0];
    // Size runs linearly from 20 to 10 over 0.35 s; the quad is centred on the particle.
    const float size = 20 - 10 * (0.2f / 0.35f);
    EXPECT_NEAR(d.width, size, 1e-3);
    EXPECT_NEAR(d.height, size, 1e-3);
    // The world transform places the quad's corner, not its middle, so the centre is found by
    // mapping half the width and half the height.
    Vec2 centre = d.world.apply({d.width / 2, d.height / 2});
    EXPECT_NEAR(centre.x, 100 + 20, 1e-3);
    EXPECT_NEAR(centre.y, 100 - 3, 1e-3);
    frames(2, kStep);  // 0.4 s > 0.35 s
    EXPECT_EQ(p->liveParticles(), 0u);
    EXPECT_TRUE(director().drawList().empty());
}

TEST_F(Particles, DrawItemsCarryThePictureAndTheInterpolatedColour) {
    // Red, blue and alpha all change over a life of 1 s while green stays at 0, so a mix-up
    // between channels would show. With a total of 1 there is just one draw item to look at.
    writePlist("colour.plist", {{"totalParticles", "<integer>1</integer>"},
                                {"emissionRate", real(10)},
                                {"lifespan", real(1)},
                                {"speed", real(0)},
                                {"startColorRed", real(1)},
                                {"startColorGreen", real(0)},
                                {"startColorBlue", real(0)},
                                {"startColorAlpha", real(1)},
                                {"endColorRed", real(0)},
                                {"endColorGreen", real(0)},
                                {"endColorBlue", real(1)},
                                {"endColorAlpha", real(0)}});
    ParticleSystem* p = place("colour.plist");
    frames(1, kStep);
    ASSERT_EQ(director().drawList().size(), 1u);
    // In its birth frame the particle has age 0, so it shows the start colour exactly and no
    // tolerance is needed.
    EXPECT_EQ(director().drawList()[0].color, (Color3B{255, 0, 0}));
    EXPECT_EQ(director().drawList()[0].opacity, 255);
    frames(5, kStep);  // half way through its life
    const DrawItem& d = director().drawList().at(0);
    EXPECT_EQ(d.texture, director().textures().get("dot.png"));
    EXPECT_EQ(d.node, p);
    // Half of 255 is 127.5, and the tolerance of 1 accepts either way of rounding it.
    EXPECT_NEAR(d.color.r, 128, 1);
    EXPECT_EQ(d.color.g, 0);
    EXPECT_NEAR(d.color.b, 128, 1);
    EXPECT_NEAR(d.opacity, 128, 1);
}

TEST_F(Particles, BlendAdditiveMarksEveryDrawItem) {
    struct Case {
        const char* file;
        // The raw XML element for the key. Booleans and numbers switch the blending, with zero as
        // false, while a text such as "yes" leaves it off without a warning.
        const char* value;  // null: the key is absent
        bool additive;
    };
    const Case cases[] = {
        {"absent.plist", nullptr, false},        {"true.plist", "<true/>", true},
        {"false.plist", "<false/>", false},      {"one.plist", "<integer>1</integer>", true},
        {"zero.plist", "<real>0</real>", false}, {"text.plist", "<string>yes</string>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::pair<std::string, std::string>> keys = {
            {"totalParticles", "<integer>3</integer>"}, {"emissionRate", real(100)}};
        if (c.value) keys.push_back({"blendAdditive", c.value});
        writePlist(c.file, keys);
        ParticleSystem* p = place(c.file);
        frames(1, kStep);
        EXPECT_EQ(p->blendAdditive(), c.additive);
        // The rate owes 10 particles in this frame, but the total of 3 caps them, so the number of
        // items to check is known.
        ASSERT_EQ(director().drawList().size(), 3u);
        for (const DrawItem& d : director().drawList()) EXPECT_EQ(d.additive, c.additive);
        // The next case counts the whole draw list, so this system has to leave the stage first.
        p->removeFromParent();
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(Particles, TheSameSeedRepeatsTheSameEffect) {
    // Each run starts a new system and records the x of each particle in draw order. The system is
    // removed at the end so that the next run's list holds only its own particles.
    auto run = [this] {
        ParticleSystem* p = place("comp_star.plist");
        frames(20, kFrame);
        std::vector<float> xs;
        for (const DrawItem& d : director().drawList()) xs.push_back(d.world.tx);
        p->removeFromParent();
        return xs;
    };
    writePlist("comp_star.plist", {{"totalParticles", "<integer>40</integer>"},
                                   {"emissionRate", real(200)},
                                   {"speed", real(200)},
                                   {"speedVariance", real(60)},
                                   {"angleVariance", real(180)},
                                   {"lifespanVariance", real(0.3f)}});
    director().setRandomSeed(7);
    std::vector<float> first = run();
    // Setting the seed again puts the random state back to where the first run began. The runs are
    // compared for exact equality, so the particles must draw the same random numbers in the same
    // order.
    director().setRandomSeed(7);
    std::vector<float> again = run();
    director().setRandomSeed(8);
    std::vector<float> other = run();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST_F(Particles, EmitsNothingWhileOffStage) {
    writePlist("p.plist", {{"emissionRate", real(100)}});
    ParticleSystem* p = ParticleSystem::create("p.plist");
    // The frames below let the release pool go, and no parent holds the system yet, so the test
    // keeps a reference until the scene takes over.
    p->retain();
    frames(5, kStep);
    EXPECT_EQ(p->liveParticles(), 0u);
    scene->addChild(p);
    p->release();
    frames(1, kStep);
    // The 0.5 s spent off stage leave no debt. The first frame on stage gives 100 * 0.1 = 10
    // particles, not the 60 that the whole time would add up to.
    EXPECT_EQ(p->liveParticles(), 10u);
}

struct BadFile {
    const char* what;
    const char* bytes;  // null: no file
    // The full text of the one warning expected, not just a part of it.
    const char* warning;
};

class BrokenParticles : public Particles, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BrokenParticles, AreReportedOnceAndEmitNothing) {
    const BadFile& c = GetParam();
    if (c.bytes) writeFile("fx.plist", c.bytes);
    ParticleSystem* a = place("fx.plist");
    // A second system from the same file must not add a warning: the list checked at the end holds
    // exactly one, although both systems have also run for five frames.
    place("fx.plist");
    frames(5, kStep);
    EXPECT_EQ(a->liveParticles(), 0u);
    EXPECT_FALSE(a->emitterActive());
    // The system still reports the name it was asked for, even though nothing could be loaded from
    // it.
    EXPECT_EQ(a->file(), "fx.plist");
    EXPECT_TRUE(director().drawList().empty());
    EXPECT_EQ(warnings, (std::vector<std::string>{c.warning}));
}

// The cases fail at different depths: no file, text that is not XML, XML that stops halfway, and
// complete XML with an array where the dictionary belongs. Their names go into the test names
// unchanged, so they must be letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenParticles,
    ::testing::Values(BadFile{"Missing", nullptr, "missing asset: fx.plist"},
                      BadFile{"NotXml", "{\"json\": true}", "bad asset: fx.plist"},
                      BadFile{"Truncated", "<plist><dict><key>speed</key><real>1",
                              "bad asset: fx.plist"},
                      BadFile{"NoDict", "<plist><array/></plist>", "bad asset: fx.plist"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Particles, OddValuesAreTamedAndAMissingPictureIsThePlaceholder) {
    writeFile("odd.plist",
              "<plist><dict><key>texture</key><string>gone.png</string>"
              "<key>totalParticles</key><integer>-5</integer>"
              "<key>speed</key><string>fast</string>"
              "<key>lifespan</key><real>nan</real>"
              "<key>unknownKey</key><real>3</real></dict></plist>");
    ParticleSystem* p = place("odd.plist");
    frames(3, kStep);
    EXPECT_EQ(p->liveParticles(), 0u);  // no particles allowed
    // The negative total, the text for a number, the nan and the unknown key pass without a word.
    // Only the missing picture is reported.
    EXPECT_EQ(warnings, (std::vector<std::string>{"missing asset: gone.png"}));
}

TEST_F(Particles, AnAbsurdRateFillsTheEffectAtOnceInsteadOfHangingTheFrame) {
    // Particles that die at birth never fill the effect: every owed one is tried and lost.
    writePlist("flood.plist", {{"totalParticles", "<integer>50</integer>"},
                               {"emissionRate", real(1e30f)},
                               {"lifespan", real(0)}});
    // Here the particles live, so the same rate fills the system to its total of 50. The rate is
    // also spelled with an exponent, while real() above writes out all the digits, so both forms
    // of number get parsed.
    writePlist("full.plist", {{"totalParticles", "<integer>50</integer>"},
                              {"emissionRate", "<real>1e30</real>"},
                              {"lifespan", real(10)}});
    ParticleSystem* dying = place("flood.plist");
    ParticleSystem* full = place("full.plist");
    frames(3, kStep);
    EXPECT_EQ(dying->liveParticles(), 0u);
    EXPECT_EQ(full->liveParticles(), 50u);
}

}  // namespace
