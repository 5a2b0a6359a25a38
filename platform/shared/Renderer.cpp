#include "platform/shared/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Director.h"
#include "engine/runtime/TextureCache.h"

namespace shared {

namespace {

// A paint layer's composite quad cut to `clip` (its texture coordinates are x / w, y / h).
void clipComposite(Vertex (&quad)[4], const eng::Rect& clip, float w, float h) {
    for (Vertex& v : quad) {
        v.x = std::clamp(v.x, clip.minX(), clip.maxX());
        v.y = std::clamp(v.y, clip.minY(), clip.maxY());
        v.u = v.x / w;
        v.v = v.y / h;
    }
}

}  // namespace

Renderer::Renderer(GlApi& gl) : gl_(gl), program_(gl), batch_(gl), textures_(gl) {}

Renderer::~Renderer() = default;

bool Renderer::init(std::string* error) {
    if (!program_.build(error)) return false;
    batch_.init();
    return true;
}

void Renderer::setBaking(bool on) {
    baking_ = on;
    if (!on) {
        layers_.clear();
        keptFrame_.reset();
    }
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
        if (clip_ && !clip_->intersects(quadBounds(item))) continue;
        if (GLuint t = textures_.get(*item.texture)) {
            setAdditive(item.additive);
            // In a box: only the part inside it, so the rasteriser never visits the rest.
            Vertex part[4];
            if (clip_ && clippedQuad(item, *clip_, part)) {
                batch_.add(t, part);
            } else {
                batch_.add(t, item);
            }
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

void Renderer::drawScene(const eng::DrawList& list, const std::vector<PaintLayer*>& plan) {
    const std::vector<eng::DrawList::Retained>& kept = list.retained();
    std::size_t i = 0;
    for (std::size_t k = 0; k < kept.size(); ++k) {
        drawItems(list.data(), i, kept[k].at);
        i = kept[k].at;
        if (PaintLayer* layer = plan[k]) {
            if (clip_ && !clip_->intersects(layer->tracker().bounds())) continue;
            Vertex quad[4];
            layer->compositeQuad(quad);
            if (clip_) clipComposite(quad, *clip_, float(layer->width()), float(layer->height()));
            batch_.add(layer->texture(), quad);
        } else {
            const std::vector<eng::DrawItem>& items = kept[k].group->items;
            drawItems(items.data(), 0, items.size());
        }
    }
    drawItems(list.data(), i, list.size());
    batch_.flush();
}

void Renderer::markInUse(const eng::DrawList& list, const std::vector<PaintLayer*>& plan) {
    for (const eng::DrawItem& item : list)
        if (item.texture && item.opacity != 0) textures_.get(*item.texture);
    const std::vector<eng::DrawList::Retained>& kept = list.retained();
    for (std::size_t k = 0; k < kept.size(); ++k) {
        if (plan[k]) continue;
        for (const eng::DrawItem& item : kept[k].group->items)
            if (item.texture && item.opacity != 0) textures_.get(*item.texture);
    }
}

bool Renderer::useKeptFrame(const FrameDamage::Result& damage, bool fits, int w, int h) {
    const bool wide = damage.all || damage.area * 2 > static_cast<long long>(w) * h;
    narrowFrames_ = wide ? 0 : narrowFrames_ + 1;
    wideFrames_ = wide ? wideFrames_ + 1 : 0;
    keptFrameFresh_ = false;
    if (!fits || !baking_ || bakingBroken_ || wideFrames_ >= kWideFramesToDrop) {
        keptFrame_.reset();
        return false;
    }
    if (keptFrame_ && (keptFrame_->width() != w || keptFrame_->height() != h)) keptFrame_.reset();
    if (!keptFrame_ && narrowFrames_ >= kNarrowFramesToKeep) {
        keptFrame_ = std::make_unique<PaintLayer>(gl_, PaintLayer::Key{}, w, h);
        if (!keptFrame_->ok()) {
            keptFrame_.reset();
            bakingBroken_ = true;
            return false;
        }
        // Shown texel for pixel: no filtering.
        gl_.BindTexture(GL_TEXTURE_2D, keptFrame_->texture());
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        keptFrameFresh_ = true;
    }
    return keptFrame_ != nullptr;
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

    std::vector<bool> baked(plan.size());
    for (std::size_t k = 0; k < plan.size(); ++k) baked[k] = plan[k] != nullptr;
    const FrameDamage::Result damage = damage_.update(list, baked, w, h);
    const bool fits = viewport.w == w && viewport.h == h;
    const bool covers =
        viewport.x == 0 && viewport.y == 0 && viewport.w == drawableW && viewport.h == drawableH;

    if (useKeptFrame(damage, fits, w, h)) {
        stats_.keptFrame = true;
        keptFrame_->bind(false);
        setState();
        program_.setView(float(w), float(h));
        gl_.ClearColor(0, 0, 0, 1);
        if (damage.all || keptFrameFresh_) {
            gl_.Clear(GL_COLOR_BUFFER_BIT);
            drawScene(list, plan);
        } else {
            // Items not drawn again still show: their GPU copies stay in use.
            markInUse(list, plan);
            stats_.redrawnPixels = damage.area;
            gl_.Enable(GL_SCISSOR_TEST);
            for (const PixelRect& box : damage.boxes) {
                gl_.Scissor(box.x, box.y, box.w, box.h);
                gl_.Clear(GL_COLOR_BUFFER_BIT);
                // Items wholly outside the box are left out (the scissor would drop them).
                const eng::Rect clip(float(box.x), float(box.y), float(box.w), float(box.h));
                clip_ = &clip;
                drawScene(list, plan);
                clip_ = nullptr;
            }
            gl_.Disable(GL_SCISSOR_TEST);
        }
        gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!covers) {
            gl_.Viewport(0, 0, drawableW, drawableH);
            gl_.Clear(GL_COLOR_BUFFER_BIT);
        }
        gl_.Viewport(viewport.x, viewport.y, viewport.w, viewport.h);
        // Every pixel of the view is replaced: no blending.
        gl_.Disable(GL_BLEND);
        const float fw = float(w), fh = float(h);
        const Vertex quad[4] = {{0, 0, 0, 0, 255, 255, 255, 255},
                                {fw, 0, 1, 0, 255, 255, 255, 255},
                                {fw, fh, 1, 1, 255, 255, 255, 255},
                                {0, fh, 0, 1, 255, 255, 255, 255}};
        batch_.add(keptFrame_->texture(), quad);
        batch_.flush();
        gl_.Enable(GL_BLEND);
    } else {
        gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl_.Viewport(0, 0, drawableW, drawableH);
        gl_.ClearColor(0, 0, 0, 1);
        gl_.Clear(GL_COLOR_BUFFER_BIT);
        gl_.Viewport(viewport.x, viewport.y, viewport.w, viewport.h);
        setState();
        program_.setView(float(w), float(h));
        drawScene(list, plan);
    }

    stats_.drawCalls = batch_.drawCalls - bakeCalls;
    stats_.quads = batch_.quads - bakeQuads;
    stats_.paintLayers = layers_.size();
    textures_.endFrame(kKeepUnusedFrames);
}

}  // namespace shared
