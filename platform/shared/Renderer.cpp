#include "platform/shared/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Director.h"
#include "engine/runtime/TextureCache.h"

namespace desktop {

Renderer::Renderer(GlApi& gl) : gl_(gl), program_(gl), batch_(gl), textures_(gl) {}

Renderer::~Renderer() = default;

bool Renderer::init(std::string* error) {
    if (!program_.build(error)) return false;
    batch_.init();
    return true;
}

void Renderer::setBaking(bool on) {
    baking_ = on;
    if (!on) layers_.clear();
}

void Renderer::setState() {
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    additive_ = false;
    program_.use();
}

void Renderer::setAdditive(bool additive) {
    if (additive == additive_) return;
    batch_.flush();  // what was gathered is drawn with the blending it was gathered for
    // Premultiplied colour: "over" scales what is below by 1 - alpha; additive keeps it whole.
    gl_.BlendFunc(GL_ONE, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    additive_ = additive;
}

void Renderer::drawItems(const eng::DrawItem* items, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        const eng::DrawItem& item = items[i];
        if (!item.texture || item.opacity == 0) continue;
        if (GLuint t = textures_.get(*item.texture)) {
            setAdditive(item.additive);
            batch_.add(t, item);
        }
    }
    setAdditive(false);
}

PaintLayer* Renderer::layerFor(const PaintLayer::Key& key, int w, int h) {
    for (auto& l : layers_) {
        if (l->key() == key && l->width() == w && l->height() == h) return l.get();
    }
    if (layers_.size() >= kMaxPaintLayers) return nullptr;
    layers_.push_back(std::make_unique<PaintLayer>(gl_, key, w, h));
    if (!layers_.back()->ok()) {
        layers_.pop_back();
        bakingBroken_ = true;
        if (eng::Director* d = eng::Director::existing())
            d->diagnostics().warnOnce("the GPU cannot draw into textures: stamps drawn one by one");
        return nullptr;
    }
    return layers_.back().get();
}

std::vector<PaintLayer*> Renderer::preparePaintLayers(const eng::DrawList& list, int w, int h) {
    const std::vector<eng::DrawList::Retained>& kept = list.retained();
    std::vector<PaintLayer*> plan(kept.size(), nullptr);
    if (!baking_ || bakingBroken_) return plan;
    for (auto& l : layers_) l->usedThisFrame = false;
    bool bound = false;
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const eng::RetainedItems& group = *kept[k].group;
        const std::size_t n = group.items.size();
        if (n < kMinBakedRun) continue;
        PaintLayer* layer = layerFor({group.id}, w, h);
        if (!layer || layer->usedThisFrame) continue;
        layer->usedThisFrame = true;
        const BakeTracker::Decision d = layer->tracker().update(group);
        if (d.step == BakeTracker::Step::Direct) continue;
        if (d.step != BakeTracker::Step::Draw) {
            const bool rebuild = d.step == BakeTracker::Step::Rebake;
            if (!bound) {
                setState();
                program_.setView(float(w), float(h));
                bound = true;
            }
            layer->bind(rebuild);
            const std::size_t from = rebuild ? 0 : d.from;
            drawItems(group.items.data(), from, n);
            batch_.flush();
            stats_.newlyBaked += n - from;
            if (rebuild) ++stats_.rebuilds;
        }
        stats_.bakedItems += n;
        plan[k] = layer;
    }
    // Layers whose kept list is gone or too short (stamps removed, scene replaced) are freed.
    std::erase_if(layers_, [](const auto& l) { return !l->usedThisFrame; });
    if (bound) gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return plan;
}

void Renderer::drawFrame(const eng::DrawList& list, eng::Size view, const PixelRect& viewport,
                         int drawableW, int drawableH) {
    stats_ = {};
    batch_.drawCalls = 0;
    batch_.quads = 0;
    const int w = std::max(1, int(std::lround(view.width)));
    const int h = std::max(1, int(std::lround(view.height)));

    const std::vector<PaintLayer*> plan = preparePaintLayers(list, w, h);
    const uint64_t bakeCalls = batch_.drawCalls, bakeQuads = batch_.quads;

    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_.Viewport(0, 0, drawableW, drawableH);
    gl_.ClearColor(0, 0, 0, 1);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    gl_.Viewport(viewport.x, viewport.y, viewport.w, viewport.h);
    setState();
    program_.setView(float(w), float(h));

    const std::vector<eng::DrawList::Retained>& kept = list.retained();
    std::size_t i = 0;
    for (std::size_t k = 0; k < kept.size(); ++k) {
        drawItems(list.data(), i, kept[k].at);
        i = kept[k].at;
        if (PaintLayer* layer = plan[k]) {
            Vertex quad[4];
            layer->compositeQuad(quad);
            batch_.add(layer->texture(), quad);
        } else {
            const std::vector<eng::DrawItem>& items = kept[k].group->items;
            drawItems(items.data(), 0, items.size());
        }
    }
    drawItems(list.data(), i, list.size());
    batch_.flush();

    stats_.drawCalls = batch_.drawCalls - bakeCalls;
    stats_.quads = batch_.quads - bakeQuads;
    stats_.paintLayers = layers_.size();
    textures_.endFrame(kKeepUnusedFrames);
}

}  // namespace desktop
