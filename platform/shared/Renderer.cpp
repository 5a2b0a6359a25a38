#include "platform/shared/Renderer.h"

#include <algorithm>
#include <bit>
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

Renderer::~Renderer() {
    if (black_) gl_.DeleteTextures(1, &black_);
}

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
        dropRegions();
    }
}

void Renderer::setDrawablePreserved(bool on) {
    drawablePreserved_ = on;
    shownKept_ = false;
}

void Renderer::setState() {
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    blend_ = Blend::Over;
    program_.use();
}

void Renderer::setBlend(Blend blend) {
    if (blend == blend_) return;
    batch_.flush();  // what was gathered is drawn with the blending it was gathered for
    if (blend == Blend::None) {
        gl_.Disable(GL_BLEND);
    } else {
        if (blend_ == Blend::None) gl_.Enable(GL_BLEND);
        // Premultiplied colour: "over" scales what is below by 1 - alpha; additive keeps it.
        gl_.BlendFunc(GL_ONE, blend == Blend::Add ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    }
    blend_ = blend;
}

void Renderer::drawItems(const eng::DrawItem* items, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        const eng::DrawItem& item = items[i];
        if (!item.texture || item.opacity == 0) continue;
        if (GLuint t = prepareItem(item)) batch_.add(t, item);
    }
    setBlend(Blend::Over);
}

GLuint Renderer::prepareItem(const eng::DrawItem& item) {
    bool opaque = false;
    const GLuint t = textures_.get(*item.texture, &opaque);
    // A picture with no transparent texel, drawn whole "over", replaces what is below: the
    // same pixels without blending.
    if (t)
        setBlend(item.additive                   ? Blend::Add
                 : opaque && item.opacity == 255 ? Blend::None
                                                 : Blend::Over);
    return t;
}

void Renderer::drawClipped(const eng::DrawItem& item, const eng::Rect& clip) {
    const GLuint t = prepareItem(item);
    if (!t) return;
    // Only the part inside the box, so the rasteriser never visits the rest; drawn as a fan.
    Vertex corners[8];
    const int n = clippedPolygon(item, clip, corners);
    for (int k = 1; k + 1 < n; k += 2) {
        const Vertex quad[4] = {corners[0], corners[k], corners[k + 1],
                                corners[k + 2 < n ? k + 2 : k + 1]};
        batch_.add(t, quad);
    }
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
        const bool rebuild = d.step == BakeTracker::Step::Rebake;
        const std::size_t from = rebuild ? 0 : layer->bakedItems;
        // New items on top wait until there are kBakeTogether of them or none came this
        // frame, drawn one by one after the texture meanwhile: baking is a GPU pass of its own.
        if (rebuild ||
            (n > from && (n - from >= kBakeTogether || d.step == BakeTracker::Step::Draw))) {
            if (!bound) {
                setState();
                program_.setView(float(w), float(h));
                bound = true;
            }
            layer->bind(rebuild);
            drawItems(group.items.data(), from, n);
            batch_.flush();
            layer->bakedItems = n;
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
            Vertex quad[4];
            layer->compositeQuad(quad);
            batch_.add(layer->texture(), quad);
            const std::vector<eng::DrawItem>& items = kept[k].group->items;
            drawItems(items.data(), layer->bakedItems, items.size());  // not baked yet
        } else {
            const std::vector<eng::DrawItem>& items = kept[k].group->items;
            drawItems(items.data(), 0, items.size());
        }
    }
    drawItems(list.data(), i, list.size());
    batch_.flush();
}

namespace {

bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

PixelRect join(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The part of two boxes that is in both (they overlap).
PixelRect meet(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The parts of `a` outside `b`, as at most four boxes that do not overlap.
void subtract(const PixelRect& a, const PixelRect& b, std::vector<PixelRect>& out) {
    if (!overlap(a, b)) {
        out.push_back(a);
        return;
    }
    const int ax1 = a.x + a.w, ay1 = a.y + a.h, bx1 = b.x + b.w, by1 = b.y + b.h;
    if (b.y > a.y) out.push_back({a.x, a.y, a.w, b.y - a.y});
    if (by1 < ay1) out.push_back({a.x, by1, a.w, ay1 - by1});
    const int y0 = std::max(a.y, b.y), y1 = std::min(ay1, by1);
    if (b.x > a.x) out.push_back({a.x, y0, b.x - a.x, y1 - y0});
    if (bx1 < ax1) out.push_back({bx1, y0, ax1 - bx1, y1 - y0});
}

}  // namespace

void Renderer::dropRegions() {
    regions_.clear();
    regionsSeen_.clear();
    regionWindow_ = 0;
}

void Renderer::addRegion(std::vector<Region>& regions, Region r) {
    auto area = [](const PixelRect& b) { return static_cast<long long>(b.w) * b.h; };
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t j = 0; j < regions.size(); ++j) {
            if (!overlap(regions[j].box, r.box)) continue;
            const PixelRect both = join(regions[j].box, r.box);
            // Regions never overlap; one that would take in much around two is left out.
            if (2 * area(both) > 3 * (area(regions[j].box) + area(r.box))) return;
            r.box = both;
            r.below = std::min(r.below, regions[j].below);
            r.frames |= regions[j].frames;
            regions.erase(regions.begin() + long(j));
            joined = true;
            break;
        }
    }
    regions.push_back(r);
}

std::size_t Renderer::bestBelow(const Region& r) const {
    // Over the window, without the region: each box seen in it drawn whole. With it: its top
    // every frame, and the boxes that changed below it drawn there up to it.
    const std::size_t all = SIZE_MAX;
    double without = 0;
    std::vector<std::size_t> choices;
    for (const Region& seen : regionsSeen_) {
        if (!overlap(seen.box, r.box)) continue;
        without += damage_.coverage(seen.box, 0, all);
        if (seen.below >= kMinRegionEntries) choices.push_back(seen.below);
    }
    std::sort(choices.begin(), choices.end());
    choices.erase(std::unique(choices.begin(), choices.end()), choices.end());
    std::size_t best = 0;
    double bestCost = without;
    for (const std::size_t below : choices) {
        double cost = damage_.coverage(r.box, below, all) * kRegionFrames;
        for (const Region& seen : regionsSeen_)
            if (seen.below < below && overlap(seen.box, r.box))
                cost += damage_.coverage(meet(seen.box, r.box), 0, below);
        if (cost < bestCost) {
            bestCost = cost;
            best = below;
        }
    }
    return best;
}

std::vector<Renderer::Region> Renderer::makeRegions(int w, int h) const {
    auto area = [](const PixelRect& b) { return static_cast<long long>(b.w) * b.h; };
    auto padded = [&](const PixelRect& b, int margin) {
        const int x0 = std::max(0, b.x - margin), y0 = std::max(0, b.y - margin);
        const int x1 = std::min(w, b.x + b.w + margin), y1 = std::min(h, b.y + b.h + margin);
        return PixelRect{x0, y0, x1 - x0, y1 - y0};
    };
    // Where this window changed: its boxes joined where they come near each other (a row
    // of swinging tiles is one place).
    std::vector<Region> places;
    for (const Region& seen : regionsSeen_) {
        Region p{padded(seen.box, kPlaceMargin), seen.below, seen.frames};
        for (bool joined = true; joined;) {
            joined = false;
            for (std::size_t j = 0; j < places.size(); ++j) {
                if (!overlap(places[j].box, p.box)) continue;
                p.box = join(places[j].box, p.box);
                p.below = std::min(p.below, places[j].below);
                p.frames |= places[j].frames;
                places.erase(places.begin() + long(j));
                joined = true;
                break;
            }
        }
        places.push_back(p);
    }
    std::vector<Region> next;
    for (Region& p : places) {
        if (2 * std::popcount(p.frames) < kRegionFrames) continue;  // not again and again
        const std::size_t below = bestBelow(p);
        if (below == 0) continue;
        // The regions cover what changed above the bottom (what changed below is drawn there
        // when it does), joined where they overlap; one that was there with the same bottom
        // and holds a new one, or takes it in without growing much, stays as it was, so that
        // a swing does not remake them.
        std::vector<Region> held;
        for (const Region& seen : regionsSeen_)
            if (seen.below >= below && overlap(seen.box, p.box))
                addRegion(held, {padded(seen.box, kRegionMargin), below, seen.frames});
        for (Region& r : held) {
            for (const Region& old : regions_) {
                if (old.below != below || !overlap(old.box, r.box)) continue;
                const PixelRect both = join(old.box, r.box);
                if (both == old.box || 2 * area(both) <= 3 * area(r.box)) r.box = both;
            }
            if (4 * area(r.box) <= static_cast<long long>(w) * h) addRegion(next, r);
        }
    }
    return next;
}

std::vector<Renderer::Piece> Renderer::changedPieces(const FrameDamage::Result& damage,
                                                     double* cost) const {
    // What a box changed outside the regions is drawn again whole; inside a region, only
    // where it changed below the region's top (which is drawn over the kept frame anyway).
    const FrameDamage::Cut end = damage_.cutBefore(SIZE_MAX);
    std::vector<Piece> changed;
    std::vector<PixelRect> rest, cut;
    for (std::size_t i = 0; i < damage.boxes.size(); ++i) {
        const PixelRect& box = damage.boxes[i];
        const std::size_t low = damage.lowest[i];
        rest.assign(1, box);
        for (const Region& r : regions_) {
            if (!overlap(box, r.box)) continue;
            if (low < r.below) {
                changed.push_back({meet(box, r.box), {}, damage_.cutBefore(r.below)});
                if (cost) *cost += damage_.coverage(changed.back().box, 0, r.below);
            }
            cut.clear();
            for (const PixelRect& p : rest) subtract(p, r.box, cut);
            rest.swap(cut);
        }
        for (const PixelRect& p : rest) {
            changed.push_back({p, {}, end});
            if (cost) *cost += damage_.coverage(p, 0, SIZE_MAX);
        }
    }
    return changed;
}

void Renderer::updateKeptFrame(const FrameDamage::Result& damage, const eng::DrawList& list,
                               const std::vector<PaintLayer*>& plan, int w, int h) {
    const FrameDamage::Cut end{list.size(), list.retained().size()};
    for (std::size_t i = 0; i < damage.boxes.size(); ++i)
        regionsSeen_.push_back({damage.boxes[i], damage.lowest[i], 1u << regionWindow_});
    std::vector<Piece> changed = changedPieces(damage);
    std::vector<PixelRect> rest, cut;

    // At the end of a window of frames the regions are made again from where it changed.
    std::vector<Piece> gone, fresh;
    if (++regionWindow_ >= kRegionFrames) {
        regionWindow_ = 0;
        std::vector<Region> next = makeRegions(w, h);
        auto same = [](const Region& a, const Region& b) {
            return a.box == b.box && a.below == b.below;
        };
        // The part of `r`'s box that no region of `others` with the same bottom covers.
        auto uncovered = [&](const Region& r,
                             const std::vector<Region>& others) -> const std::vector<PixelRect>& {
            rest.assign(1, r.box);
            for (const Region& o : others) {
                if (o.below != r.below) continue;
                cut.clear();
                for (const PixelRect& p : rest) subtract(p, o.box, cut);
                rest.swap(cut);
            }
            return rest;
        };
        auto among = [&](const Region& r, const std::vector<Region>& others) {
            return std::any_of(others.begin(), others.end(), [&](auto& o) { return same(o, r); });
        };
        // Where a region goes the kept frame is drawn whole again, then new regions get their
        // bottom; where an old and a new one with the same bottom meet, it is already there.
        for (const Region& r : regions_) {
            if (among(r, next)) continue;
            for (const PixelRect& p : uncovered(r, next)) gone.push_back({p, {}, end});
        }
        for (const Region& n : next) {
            if (among(n, regions_)) continue;
            for (const PixelRect& p : uncovered(n, regions_))
                fresh.push_back({p, {}, damage_.cutBefore(n.below)});
        }
        regions_ = std::move(next);
        regionsSeen_.clear();
    }
    if (changed.empty() && gone.empty() && fresh.empty()) return;

    keptFrame_->bind(false);
    setState();
    program_.setView(float(w), float(h));
    // Each set's pieces never overlap; a later set draws over an earlier one.
    for (const std::vector<Piece>* set : {&changed, &gone, &fresh}) {
        drawPieces(list, plan, *set, true);
        for (const Piece& p : *set) {
            stats_.redrawnPixels += static_cast<long long>(p.box.w) * p.box.h;
            redrawnBoxes_.push_back(p.box);
        }
    }
}

void Renderer::drawRegionTops(const eng::DrawList& list, const std::vector<PaintLayer*>& plan) {
    if (regions_.empty()) return;
    const FrameDamage::Cut end{list.size(), list.retained().size()};
    std::vector<Piece> tops;
    for (const Region& r : regions_) {
        tops.push_back({r.box, damage_.cutBefore(r.below), end});
        stats_.regionPixels += static_cast<long long>(r.box.w) * r.box.h;
    }
    drawPieces(list, plan, tops, false);
}

GLuint Renderer::blackTexture() {
    if (!black_) {
        const uint8_t pixel[4] = {0, 0, 0, 255};
        black_ = newTexture(gl_, GL_NEAREST);
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    return black_;
}

void Renderer::drawPieces(const eng::DrawList& list, const std::vector<PaintLayer*>& plan,
                          const std::vector<Piece>& pieces, bool clear) {
    if (pieces.empty()) return;
    std::vector<eng::Rect> clips;
    clips.reserve(pieces.size());
    for (const Piece& p : pieces)
        clips.emplace_back(float(p.box.x), float(p.box.y), float(p.box.w), float(p.box.h));
    if (clear) {
        // Opaque black where the pieces are, as a clear would leave them, in one call.
        const GLuint black = blackTexture();
        setBlend(Blend::None);
        for (const eng::Rect& c : clips) {
            const Vertex quad[4] = {{c.minX(), c.minY(), 0.5f, 0.5f, 255, 255, 255, 255},
                                    {c.maxX(), c.minY(), 0.5f, 0.5f, 255, 255, 255, 255},
                                    {c.maxX(), c.maxY(), 0.5f, 0.5f, 255, 255, 255, 255},
                                    {c.minX(), c.maxY(), 0.5f, 0.5f, 255, 255, 255, 255}};
            batch_.add(black, quad);
        }
    }
    // Item after item, each into every piece it is drawn in: the pieces do not overlap, so
    // each pixel gets the items in their order, and items sharing a picture share a call.
    FrameDamage::Cut lo = pieces[0].from, hi = pieces[0].to;
    for (const Piece& p : pieces) {
        lo = {std::min(lo.item, p.from.item), std::min(lo.kept, p.from.kept)};
        hi = {std::max(hi.item, p.to.item), std::max(hi.kept, p.to.kept)};
    }
    const eng::DrawItem* items = list.data();
    auto plain = [&](std::size_t from, std::size_t to) {
        for (std::size_t j = from; j < to; ++j) {
            const eng::DrawItem& item = items[j];
            if (!item.texture || item.opacity == 0) continue;
            const eng::Rect bounds = quadBounds(item);
            for (std::size_t q = 0; q < pieces.size(); ++q)
                if (j >= pieces[q].from.item && j < pieces[q].to.item &&
                    clips[q].intersects(bounds))
                    drawClipped(item, clips[q]);
        }
    };
    const std::vector<eng::DrawList::Retained>& kept = list.retained();
    std::size_t i = lo.item;
    for (std::size_t k = lo.kept; k < hi.kept; ++k) {
        const std::size_t at = std::max(i, kept[k].at);
        plain(i, at);
        i = at;
        const std::vector<eng::DrawItem>& group = kept[k].group->items;
        PaintLayer* layer = plan[k];
        for (std::size_t q = 0; q < pieces.size(); ++q) {
            if (k < pieces[q].from.kept || k >= pieces[q].to.kept) continue;
            std::size_t first = 0;
            if (layer) {
                first = layer->bakedItems;  // the rest is not baked yet
                if (clips[q].intersects(layer->tracker().bounds())) {
                    Vertex quad[4];
                    layer->compositeQuad(quad);
                    clipComposite(quad, clips[q], float(layer->width()), float(layer->height()));
                    setBlend(Blend::Over);
                    batch_.add(layer->texture(), quad);
                }
            }
            for (std::size_t j = first; j < group.size(); ++j) {
                const eng::DrawItem& item = group[j];
                if (item.texture && item.opacity != 0 && clips[q].intersects(quadBounds(item)))
                    drawClipped(item, clips[q]);
            }
        }
    }
    plain(i, hi.item);
    setBlend(Blend::Over);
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
    // What each way costs, in pixels covered: drawing every item, or the kept frame shown
    // whole plus the regions' tops and what changed drawn again into it.
    const long long view = static_cast<long long>(w) * h;
    bool wide = damage.all || damage.area * 2 > view, narrow = !wide;
    if (!wide) {
        const std::size_t all = SIZE_MAX;
        const double direct = damage_.coverage({0, 0, w, h}, 0, all);
        double kept = double(view);
        if (keptFrame_) {
            for (const Region& r : regions_) kept += damage_.coverage(r.box, r.below, all);
            changedPieces(damage, &kept);
        } else {
            for (const PixelRect& box : damage.boxes) kept += damage_.coverage(box, 0, all);
        }
        // Kept while cheaper (a still board under a swinging row of tiles), let go when
        // dearer (a picture that changes under everything).
        wide = kept > direct;
        narrow = kept < direct;
    }
    narrowFrames_ = narrow ? narrowFrames_ + 1 : 0;
    wideFrames_ = wide ? wideFrames_ + 1 : 0;
    keptFrameFresh_ = false;
    if (!fits || !baking_ || bakingBroken_ || wideFrames_ >= kWideFramesToDrop) {
        keptFrame_.reset();
        dropRegions();
        return false;
    }
    if (keptFrame_ && (keptFrame_->width() != w || keptFrame_->height() != h)) {
        keptFrame_.reset();
        dropRegions();
    }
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
    textures_.dropGone();

    const std::vector<PaintLayer*> plan = preparePaintLayers(list, w, h);
    const uint64_t bakeCalls = batch_.drawCalls, bakeQuads = batch_.quads;

    std::vector<bool> baked(plan.size());
    for (std::size_t k = 0; k < plan.size(); ++k) baked[k] = plan[k] != nullptr;
    const FrameDamage::Result damage = damage_.update(list, baked, w, h);
    const bool fits = viewport.w == w && viewport.h == h;
    const bool covers =
        viewport.x == 0 && viewport.y == 0 && viewport.w == drawableW && viewport.h == drawableH;

    redrawnBoxes_.clear();
    if (useKeptFrame(damage, fits, w, h)) {
        stats_.keptFrame = true;
        // Only where this frame can differ from the one the preserved drawable shows.
        const bool partial = drawablePreserved_ && shownKept_ && covers && !damage.all &&
                             !keptFrameFresh_ && viewport == shownViewport_ &&
                             drawableW == shownW_ && drawableH == shownH_;
        if (damage.all || keptFrameFresh_) {
            dropRegions();
            keptFrame_->bind(false);
            setState();
            program_.setView(float(w), float(h));
            gl_.ClearColor(0, 0, 0, 1);
            gl_.Clear(GL_COLOR_BUFFER_BIT);
            drawScene(list, plan);
        } else {
            // Items not drawn again still show: their GPU copies stay in use.
            markInUse(list, plan);
            stats_.redrawnPixels = 0;
            updateKeptFrame(damage, list, plan, w, h);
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
        // The kept frame texel for pixel over `box` (the whole view when null).
        auto show = [&](const PixelRect* box) {
            const float x0 = box ? float(box->x) : 0, y0 = box ? float(box->y) : 0;
            const float x1 = box ? float(box->x + box->w) : fw;
            const float y1 = box ? float(box->y + box->h) : fh;
            const Vertex quad[4] = {{x0, y0, x0 / fw, y0 / fh, 255, 255, 255, 255},
                                    {x1, y0, x1 / fw, y0 / fh, 255, 255, 255, 255},
                                    {x1, y1, x1 / fw, y1 / fh, 255, 255, 255, 255},
                                    {x0, y1, x0 / fw, y1 / fh, 255, 255, 255, 255}};
            batch_.add(keptFrame_->texture(), quad);
        };
        if (partial) {
            // Copies may overlap (each gives a pixel the same texel); a region still in place
            // is copied once.
            for (const PixelRect& b : redrawnBoxes_) show(&b);
            for (const PixelRect& b : shownRegions_)
                if (std::none_of(regions_.begin(), regions_.end(),
                                 [&](const Region& r) { return r.box == b; }))
                    show(&b);
            for (const Region& r : regions_) show(&r.box);
        } else {
            show(nullptr);
        }
        batch_.flush();
        gl_.Enable(GL_BLEND);
        shownKept_ = true;
        shownViewport_ = viewport;
        shownW_ = drawableW;
        shownH_ = drawableH;
        shownRegions_.clear();
        for (const Region& r : regions_) shownRegions_.push_back(r.box);
        if (!regions_.empty()) {
            setState();
            program_.setView(float(w), float(h));
            drawRegionTops(list, plan);
        }
    } else {
        shownKept_ = false;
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
