#include "FramePainter.h"

#include "UiOrder.h"

#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LightningBolt.h"
#include "engine/Log.h"
#include "engine/ParticleBurst.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/World.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Shipped in the asset folder, so text shows on a machine without the font installed.
constexpr const char* FontAsset = "Fonts/DejaVuSans.ttf";
constexpr Color Background = Color::FromHex(0x1d232b);

SDL_Vertex Vertex(Vector2 screen, Color c, float u, float v) {
    auto channel = [](float x) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(x) * 255)); };
    SDL_Vertex out;
    out.position = {screen.x, static_cast<float>(Screen::Height()) - screen.y};
    out.color = {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    out.tex_coord = {u, v};
    return out;
}

// Edges along the screen's axes, so the quad is a rectangle, possibly mirrored.
bool IsUpright(const std::array<Vector2, 4>& q) {
    constexpr float Tolerance = 1e-3f;
    return std::abs(q[0].y - q[1].y) < Tolerance && std::abs(q[3].y - q[2].y) < Tolerance &&
           std::abs(q[0].x - q[3].x) < Tolerance && std::abs(q[1].x - q[2].x) < Tolerance;
}

Vector2 Lerp2(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

// Wholly beside the screen: nothing of it would show.
bool OffScreen(const std::array<Vector2, 4>& q) {
    const auto [left, right] = std::minmax({q[0].x, q[1].x, q[2].x, q[3].x});
    const auto [bottom, top] = std::minmax({q[0].y, q[1].y, q[2].y, q[3].y});
    return right < 0 || top < 0 || left > static_cast<float>(Screen::Width()) ||
           bottom > static_cast<float>(Screen::Height());
}

// A point of the quad from fractions across it (s to the right, t upwards).
Vector2 QuadPoint(const std::array<Vector2, 4>& q, float s, float t) {
    return q[0] + (q[1] - q[0]) * s + (q[3] - q[0]) * t;
}

} // namespace

FramePainter::FramePainter(SDL_Renderer* renderer) : renderer_(renderer), art_(renderer) {
    if (TTF_Init() != 0) Log::Warning(std::string("text is off: ") + TTF_GetError());
}

FramePainter::~FramePainter() {
    for (auto& [key, t] : texts_)
        SDL_DestroyTexture(t.texture);
    for (auto& [size, font] : fonts_)
        TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
}

bool FramePainter::Paint(const World& world, bool force) {
    ++frame_;
    calls_.clear();
    const std::vector<Canvas*> canvases = CanvasesInDrawOrder(world);
    auto screenCanvases = std::find_if(canvases.begin(), canvases.end(), [](const Canvas* c) {
        return c->GetRenderMode() == Canvas::RenderMode::ScreenSpace;
    });
    // The world's layers: renderers and world canvases, a canvas after the renderers of its order.
    struct Layer {
        int order;
        Renderer* renderer;
        const Canvas* canvas;
    };
    std::vector<Layer> layers;
    const Camera* camera = Camera::Main();
    if (camera)
        ForEachRoot(world, [&](GameObject& root) {
            for (Renderer* r : root.GetComponentsInChildren<Renderer>())
                if (r->IsActiveAndEnabled()) layers.push_back({r->GetSortingOrder(), r, nullptr});
        });
    for (auto it = canvases.begin(); it != screenCanvases; ++it)
        layers.push_back({(*it)->GetSortingOrder(), nullptr, *it});
    std::stable_sort(layers.begin(), layers.end(),
                     [](const Layer& a, const Layer& b) { return a.order < b.order; });
    std::vector<Graphic*> graphics;
    for (const Layer& layer : layers) {
        if (layer.renderer) {
            DrawRenderer(*camera, *layer.renderer);
            continue;
        }
        graphics.clear();
        AppendGraphics(*layer.canvas, graphics);
        for (Graphic* g : graphics)
            DrawGraphic(*g);
    }
    graphics.clear();
    for (auto it = screenCanvases; it != canvases.end(); ++it)
        AppendGraphics(**it, graphics);
    for (Graphic* g : graphics)
        DrawGraphic(*g);
    // Texts that were not drawn this frame are gone or hidden; their textures go too.
    std::erase_if(texts_, [&](auto& entry) {
        if (entry.second.usedFrame == frame_) return false;
        if (entry.second.texture) {
            SDL_DestroyTexture(entry.second.texture);
            ++textureEpoch_;
        }
        return true;
    });

    const bool same = anyDrawn_ && calls_ == drawn_ && textureEpoch_ == drawnEpoch_ &&
                      drawnWidth_ == Screen::Width() && drawnHeight_ == Screen::Height();
    if (same && !force) return false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(Background.r * 255),
                           static_cast<Uint8>(Background.g * 255), static_cast<Uint8>(Background.b * 255),
                           255);
    SDL_RenderClear(renderer_);
    for (const DrawCall& call : calls_)
        Flush(call);
    std::swap(calls_, drawn_);
    drawnEpoch_ = textureEpoch_;
    drawnWidth_ = Screen::Width();
    drawnHeight_ = Screen::Height();
    anyDrawn_ = true;
    return true;
}

void FramePainter::DrawGraphic(Graphic& graphic) {
    if (auto* image = dynamic_cast<Image*>(&graphic))
        DrawImage(*image);
    else if (auto* text = dynamic_cast<Text*>(&graphic))
        DrawText(*text);
}

void FramePainter::DrawRenderer(const Camera& camera, Renderer& renderer) {
    const Transform& t = renderer.GetTransform();
    auto toScreen = [&](Vector3 world) { return camera.WorldToScreenPoint(world); };
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(&renderer)) {
        Vector2 size = sprite->GetSize(), pivot = sprite->GetPivot();
        float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
        float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
        Quad quad = {toScreen(t.TransformPoint({x0, y0})), toScreen(t.TransformPoint({x1, y0})),
                     toScreen(t.TransformPoint({x1, y1})), toScreen(t.TransformPoint({x0, y1}))};
        if (sprite->GetFlipX()) quad = {quad[1], quad[0], quad[3], quad[2]};
        // Not even rasterised when it lies beside the screen.
        if (OffScreen(quad)) return;
        const Sprite& s = sprite->GetSprite();
        DrawGlowing(s.Empty() ? nullptr : ArtFor(s.path, s.region, quad), quad, s.region, sprite->GetColor(),
                    sprite->GetGlow());
    } else if (auto* burst = dynamic_cast<ParticleBurst*>(&renderer)) {
        const ParticleBurst::Settings& settings = burst->GetSettings();
        float half = settings.size / 2;
        for (const ParticleBurst::Particle& p : burst->Particles()) {
            Quad quad = {
                toScreen(p.position + Vector3{-half, -half}), toScreen(p.position + Vector3{half, -half}),
                toScreen(p.position + Vector3{half, half}), toScreen(p.position + Vector3{-half, half})};
            const Sprite& s = settings.sprite;
            DrawQuad(s.Empty() ? nullptr : ArtFor(s.path, s.region, quad), quad, s.region, burst->ColorOf(p));
        }
    } else if (auto* bolt = dynamic_cast<LightningBolt*>(&renderer)) {
        const std::vector<Vector3>& points = bolt->Points();
        // A faint wide glow under a bright core.
        for (auto [widthFactor, alphaFactor] : {std::pair{2.5f, 0.35f}, std::pair{1.0f, 1.0f}}) {
            Color c = bolt->GetColor();
            c.a *= alphaFactor;
            for (size_t i = 0; i + 1 < points.size(); ++i) {
                Vector3 d = points[i + 1] - points[i];
                float len = d.Magnitude();
                if (len == 0) continue;
                Vector3 side = Vector3{-d.y, d.x} / len * (bolt->GetWidth() * widthFactor / 2);
                DrawQuad(nullptr,
                         {toScreen(points[i] - side), toScreen(points[i + 1] - side),
                          toScreen(points[i + 1] + side), toScreen(points[i] + side)},
                         {}, c);
            }
        }
    }
}

void FramePainter::DrawImage(Image& image) {
    const auto* rect = image.GetGameObject().GetComponent<RectTransform>();
    if (!rect) return;
    Quad quad = rect->GetScreenCorners();
    const Sprite& s = image.GetSprite();
    SDL_Texture* texture = s.Empty() ? nullptr : ArtFor(s.path, s.region, quad);
    float fill = image.GetFillAmount();
    switch (image.GetFillMethod()) {
    case Image::FillMethod::Horizontal: {
        if (fill <= 0) return;
        Quad part = {quad[0], Lerp2(quad[0], quad[1], fill), Lerp2(quad[3], quad[2], fill), quad[3]};
        Rect uv = s.region;
        uv.width *= fill;
        DrawQuad(texture, part, uv, image.GetColor());
        break;
    }
    case Image::FillMethod::Radial360:
        if (fill >= 1)
            DrawQuad(texture, quad, s.region, image.GetColor());
        else if (fill > 0)
            DrawFan(texture, quad, s.region, image.GetColor(), fill);
        break;
    case Image::FillMethod::None:
        DrawGlowing(texture, quad, s.region, image.GetColor(), image.GetGlow());
        break;
    }
}

void FramePainter::DrawText(Text& text) {
    const auto* rect = text.GetGameObject().GetComponent<RectTransform>();
    if (!rect || text.GetText().empty()) return;
    int pixelSize =
        std::clamp(static_cast<int>(std::lround(text.GetFontSize() * rect->ScreenPixelsPerUnit())), 1, 512);
    const TextTexture* t = TextureFor(text, pixelSize);
    if (!t) return;
    Quad box = rect->GetScreenCorners();
    Vector2 right = box[1] - box[0], up = box[3] - box[0];
    float boxWidth = right.Magnitude(), boxHeight = up.Magnitude();
    if (boxWidth == 0 || boxHeight == 0) return;
    float s0 = 0;
    float widthShare = static_cast<float>(t->width) / boxWidth;
    if (text.GetAlignment() == Text::Alignment::Center) s0 = (1 - widthShare) / 2;
    if (text.GetAlignment() == Text::Alignment::Right) s0 = 1 - widthShare;
    float heightShare = static_cast<float>(t->height) / boxHeight;
    float t0 = (1 - heightShare) / 2;
    Quad quad = {QuadPoint(box, s0, t0), QuadPoint(box, s0 + widthShare, t0),
                 QuadPoint(box, s0 + widthShare, t0 + heightShare), QuadPoint(box, s0, t0 + heightShare)};
    DrawQuad(t->texture, quad, {0, 0, 1, 1}, text.GetColor());
}

void FramePainter::DrawQuad(SDL_Texture* texture, const Quad& q, Rect uv, Color color) {
    if (color.a <= 0 || OffScreen(q)) return;
    calls_.push_back({DrawCall::Kind::Quad, texture, q, uv, color, 1});
}

void FramePainter::DrawGlowing(SDL_Texture* texture, const Quad& q, Rect uv, Color color, float glow) {
    DrawQuad(texture, q, uv, color);
    if (glow <= 0 || color.a <= 0 || OffScreen(q)) return;
    color.a *= glow;
    calls_.push_back({DrawCall::Kind::Quad, texture, q, uv, color, 1, true});
}

void FramePainter::DrawFan(SDL_Texture* texture, const Quad& q, Rect uv, Color color, float fill) {
    if (color.a <= 0 || OffScreen(q)) return;
    calls_.push_back({DrawCall::Kind::Fan, texture, q, uv, color, fill});
}

void FramePainter::Flush(const DrawCall& call) {
    if (call.kind == DrawCall::Kind::Fan)
        FlushFan(call.texture, call.quad, call.uv, call.color, call.fill);
    else
        FlushQuad(call.texture, call.quad, call.uv, call.color, call.added);
}

void FramePainter::FlushQuad(SDL_Texture* texture, const Quad& q, Rect uv, Color color, bool added) {
    if (texture && uv == Rect{0, 0, 1, 1} && IsUpright(q)) {
        FlushUpright(texture, q, color, added);
        return;
    }
    const SDL_BlendMode mode = added ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (texture)
        SDL_SetTextureBlendMode(texture, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    SDL_Vertex v[4] = {Vertex(q[0], color, u0, v1), Vertex(q[1], color, u1, v1), Vertex(q[2], color, u1, v0),
                       Vertex(q[3], color, u0, v0)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
    if (!added) return;
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    else
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// SDL's software triangles sample a large texture unevenly: a picture a screen wide shows a seam along
// its diagonal and loses the strip at its edge. Upright whole pictures are copied as rectangles instead.
void FramePainter::FlushUpright(SDL_Texture* texture, const Quad& q, Color color, bool added) {
    auto channel = [](float x) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(x) * 255)); };
    // Edges rounded to whole pixels, so neighbouring pictures meet without a gap.
    auto pixel = [](float x) { return static_cast<int>(std::lround(x)); };
    const int left = pixel(std::min(q[0].x, q[1].x)), right = pixel(std::max(q[0].x, q[1].x));
    const int top = Screen::Height() - pixel(std::max(q[0].y, q[3].y));
    const int bottom = Screen::Height() - pixel(std::min(q[0].y, q[3].y));
    const SDL_Rect target = {left, top, right - left, bottom - top};
    int flip = SDL_FLIP_NONE;
    if (q[1].x < q[0].x) flip |= SDL_FLIP_HORIZONTAL;
    if (q[3].y < q[0].y) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(texture, channel(color.r), channel(color.g), channel(color.b));
    SDL_SetTextureAlphaMod(texture, channel(color.a));
    if (added) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
    SDL_RenderCopyEx(renderer_, texture, nullptr, &target, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // Textures are shared, and the triangle path tints through its vertices alone.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    if (added) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void FramePainter::FlushFan(SDL_Texture* texture, const Quad& q, Rect uv, Color color, float fill) {
    // Clockwise from the top; the corners are samples too, so every piece between two samples is
    // straight along one edge and the fan covers the exact share of the picture.
    float sweep = 360 * fill;
    std::vector<float> angles = {90, 90 - sweep};
    for (float corner : {45.0f, -45.0f, -135.0f, -225.0f})
        if (corner > 90 - sweep) angles.push_back(corner);
    std::sort(angles.begin(), angles.end(), std::greater<>());
    auto vertexAt = [&](float s, float t) {
        return Vertex(QuadPoint(q, s, t), color, uv.x + s * uv.width, uv.y + (1 - t) * uv.height);
    };
    std::vector<SDL_Vertex> vertices = {vertexAt(0.5f, 0.5f)};
    for (float a : angles) {
        float c = std::cos(a * Mathf::Deg2Rad), s = std::sin(a * Mathf::Deg2Rad);
        float reach = 0.5f / std::max(std::abs(c), std::abs(s));
        vertices.push_back(vertexAt(0.5f + c * reach, 0.5f + s * reach));
    }
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

SDL_Texture* FramePainter::ArtFor(const std::string& path, Rect region, const Quad& quad) {
    float width = Vector2::Distance(quad[0], quad[1]), height = Vector2::Distance(quad[0], quad[3]);
    return art_.Get(path, width / std::max(region.width, 1e-3f), height / std::max(region.height, 1e-3f));
}

_TTF_Font* FramePainter::Font(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    // A font that failed once is not opened again for every text of every frame.
    if (fontFailed_) return nullptr;
    const std::string file = Assets::Resolve(FontAsset).string();
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        fontFailed_ = true;
        Log::Warning("cannot open the font " + file + ": " + TTF_GetError());
    }
    if (font) fonts_.emplace(pixelSize, font);
    return font;
}

const FramePainter::TextTexture* FramePainter::TextureFor(const Text& text, int pixelSize) {
    uint64_t key = (static_cast<uint64_t>(text.Generation()) << 32) | text.SlotIndex();
    TextTexture& entry = texts_[key];
    entry.usedFrame = frame_;
    // The colour is applied while drawing, so only new words or a new size render again.
    if (entry.texture && entry.text == text.GetText() && entry.pixelSize == pixelSize) return &entry;
    if (entry.texture) {
        SDL_DestroyTexture(entry.texture);
        ++textureEpoch_;
    }
    entry = {text.GetText(), pixelSize, nullptr, 0, 0, frame_};
    TTF_Font* font = Font(pixelSize);
    if (!font) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, entry.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    if (!entry.texture) return nullptr;
    ++textureEpoch_;
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return &entry;
}

} // namespace Engine
