#include "FramePainter.h"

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
#include <array>
#include <cmath>
#include <cstring>
#include <typeinfo>

namespace Engine {
namespace {

// Shipped in the asset folder, so text shows on a machine without the font installed.
constexpr const char* FontAsset = "Fonts/DejaVuSans.ttf";
constexpr Color Background = Color::FromHex(0x1d232b);

// `std::lround` to an int, inline: the library call was a tenth of working out a busy frame. Halves
// round away from zero as there; what fits no int goes to the library.
int Round(float x) {
    const float size = std::abs(x);
    if (!(size < 2e9f)) return static_cast<int>(std::lround(x));
    int whole = static_cast<int>(size);
    whole += size - static_cast<float>(whole) >= 0.5f;
    return x < 0 ? -whole : whole;
}

Uint8 Channel(float x) { return static_cast<Uint8>(Round(Mathf::Clamp01(x) * 255)); }

SDL_Color Bytes(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

SDL_Vertex Vertex(Vector2 screen, float screenHeight, SDL_Color color, float u, float v) {
    SDL_Vertex out;
    out.position = {screen.x, screenHeight - screen.y};
    out.color = color;
    out.tex_coord = {u, v};
    return out;
}

// A transform's local points in the world: `Transform::TransformPoint` with its turn worked out once.
struct Placement {
    explicit Placement(const Transform& t) : pose(t.GetWorldPose()) {
        if (pose.rotation != 0.0f) {
            const float r = pose.rotation * Mathf::Deg2Rad;
            cosine = std::cos(r);
            sine = std::sin(r);
        }
    }
    Vector3 operator()(Vector3 local) const {
        const Vector3 v = Vector3::Scale(local, pose.scale);
        if (pose.rotation == 0.0f) return pose.position + v;
        return pose.position + Vector3{v.x * cosine - v.y * sine, v.x * sine + v.y * cosine, v.z};
    }
    const Transform::WorldPose& pose;
    float cosine = 1, sine = 0;
};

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

// Blends one colour over a rectangle of an ARGB8888 picture with the very sums SDL's software triangles
// use (each byte, alpha included, is the colour's byte times alpha plus the picture's times 255 - alpha,
// each over 256; an opaque colour is written as it is). Four pixels at a time go through 16-bit lanes, which
// the processor multiplies side by side: a fifth of the time the same sums take a pixel at a time, which
// was itself a fifth of SDL's.
void BlendFill(SDL_Surface& into, const SDL_Rect& rect, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    using Bytes = Uint8 __attribute__((vector_size(16)));
    using Lanes = uint16_t __attribute__((vector_size(32)));
    const Uint32 keep = a == 255 ? 0 : 255u - a, over = a == 255 ? 256 : a;
    const Uint32 add = 255u * over >> 8 << 24 | Uint32{r} * over >> 8 << 16 | Uint32{g} * over >> 8 << 8 |
                       Uint32{b} * over >> 8;
    const auto blend = [&](Uint32 d) {
        return ((((d & 0x00ff00ffu) * keep) >> 8 & 0x00ff00ffu) |
                (((d >> 8) & 0x00ff00ffu) * keep & 0xff00ff00u)) +
               add;
    };
    Bytes addBytes;
    for (Uint8* at = reinterpret_cast<Uint8*>(&addBytes); at != reinterpret_cast<Uint8*>(&addBytes + 1);
         at += sizeof add)
        std::memcpy(at, &add, sizeof add);
    const Lanes addLanes = __builtin_convertvector(addBytes, Lanes),
                keepLanes = Lanes{} + static_cast<uint16_t>(keep);
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        Uint8* at = static_cast<Uint8*>(into.pixels) + static_cast<ptrdiff_t>(y) * into.pitch +
                    static_cast<ptrdiff_t>(rect.x) * 4;
        Uint8* const end = at + static_cast<ptrdiff_t>(rect.w) * 4;
        for (; end - at >= static_cast<ptrdiff_t>(sizeof(Bytes)); at += sizeof(Bytes)) {
            Bytes d;
            std::memcpy(&d, at, sizeof d);
            const Lanes blended = ((__builtin_convertvector(d, Lanes) * keepLanes) >> 8) + addLanes;
            d = __builtin_convertvector(blended, Bytes);
            std::memcpy(at, &d, sizeof d);
        }
        for (; at != end; at += sizeof(Uint32)) {
            Uint32 d;
            std::memcpy(&d, at, sizeof d);
            d = blend(d);
            std::memcpy(at, &d, sizeof d);
        }
    }
}

// The art cache copies opaque art instead of blending it.
bool Opaque(SDL_Texture* texture) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    return SDL_GetTextureBlendMode(texture, &mode) == 0 && mode == SDL_BLENDMODE_NONE;
}

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

// A point of the quad from fractions across it (s to the right, t upwards).
Vector2 QuadPoint(const std::array<Vector2, 4>& q, float s, float t) {
    return q[0] + (q[1] - q[0]) * s + (q[3] - q[0]) * t;
}

} // namespace

// The main camera's view of the world, worked out once a frame: the same sums as
// `Camera::WorldToScreenPoint`, without asking the camera and the screen for every point.
struct FramePainter::ScreenMap {
    explicit ScreenMap(const Camera& camera)
        : eye(camera.GetTransform().GetPosition()), viewWidth(2 * camera.HalfWidth()),
          viewHeight(2 * camera.HalfHeight()), width(static_cast<float>(Screen::Width())),
          height(static_cast<float>(Screen::Height())) {}
    Vector2 operator()(Vector3 world) const {
        return {((world.x - eye.x) / viewWidth + 0.5f) * width,
                ((world.y - eye.y) / viewHeight + 0.5f) * height};
    }
    Vector3 eye;
    float viewWidth, viewHeight, width, height;
};

FramePainter::FramePainter(SDL_Renderer* renderer, SDL_Surface* drawnInto)
    : renderer_(renderer), drawnInto_(drawnInto), art_(renderer) {
    static uint64_t painters = 0;
    serial_ = ++painters;
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (TTF_Init() != 0) Log::Warning(std::string("text is off: ") + TTF_GetError());
}

FramePainter::~FramePainter() {
    for (const auto& [key, s] : stretched_)
        SDL_DestroyTexture(s.texture);
    for (const auto& [key, t] : turned_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : texts_)
        SDL_DestroyTexture(t.texture);
    for (auto& [size, font] : fonts_)
        TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
}

bool FramePainter::Paint(const World& world, bool force, bool waitForArt) {
    leftToNext_ = false;
    if (!Collect(world, waitForArt)) {
        missedArt_ = true;
        return false;
    }
    if (!force && SameAsDrawn()) return false;
    // The first frame whose art is all made (of a level coming in, of a window opening) may need copies of
    // much of it: making them and drawing in one frame takes the time of two. When they cover more than a
    // quarter of the screen, that frame is left to the next one, which draws from them: the screen shows
    // the last frame a tick longer. Only after missing art, so a picture growing on every frame still shows.
    const int64_t copied = MakeCopies();
    if (!waitForArt && missedArt_ && 4 * copied > static_cast<int64_t>(Screen::Width()) * Screen::Height()) {
        missedArt_ = false;
        leftToNext_ = true;
        return false;
    }
    missedArt_ = false;
    Draw();
    // Kept by swapping: the next `Collect` starts its lists afresh anyway.
    commands_.swap(drawnCommands_);
    vertices_.swap(drawnVertices_);
    drawnEpoch_ = textureEpoch_;
    drawnWidth_ = Screen::Width();
    drawnHeight_ = Screen::Height();
    anyDrawn_ = true;
    return true;
}

bool FramePainter::SameAsDrawn() const {
    return anyDrawn_ && textureEpoch_ == drawnEpoch_ && drawnWidth_ == Screen::Width() &&
           drawnHeight_ == Screen::Height() && commands_ == drawnCommands_ &&
           std::equal(vertices_.begin(), vertices_.end(), drawnVertices_.begin(), drawnVertices_.end(),
                      SameVertex);
}

void FramePainter::Submit() {
    MakeCopies();
    Draw();
}

int64_t FramePainter::MakeCopies() {
    // Made before the frame is begun: making one draws into it.
    copiedPixels_ = 0;
    uprightDraws_.clear();
    turnedDraws_.clear();
    for (const Command& c : commands_) {
        if (!c.upright) {
            turnedDraws_.push_back(TurnedCopy(c));
            continue;
        }
        int width = 0, height = 0;
        UprightDraw draw{c.texture, c.flip};
        // Plain colour (no texture) is filled as it is; asking SDL about it would only set an error.
        if (software_ && c.texture && SDL_QueryTexture(c.texture, nullptr, nullptr, &width, &height) == 0 &&
            !ClipToScreen(c, width, height, draw) &&
            (c.flip == 0 ? width != c.width || height != c.height : Opaque(c.texture)) && c.width > 0 &&
            c.height > 0)
            if (SDL_Texture* copy = StretchedCopy(c.texture, c.width, c.height, c.flip)) draw = {copy, 0};
        uprightDraws_.push_back(draw);
    }
    std::erase_if(stretched_, [&](const auto& entry) {
        if (entry.second.usedFrame >= frame_ - 1) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
    std::erase_if(turned_, [&](const auto& entry) {
        if (entry.second.usedFrame >= frame_ - 1) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
    return copiedPixels_;
}

void FramePainter::Draw() {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(Background.r * 255),
                           static_cast<Uint8>(Background.g * 255), static_cast<Uint8>(Background.b * 255),
                           255);
    SDL_RenderClear(renderer_);
    // Textures are shared: a mode set for one call is put back after it.
    const auto blend = [this](SDL_Texture* texture, SDL_BlendMode mode) {
        if (texture)
            SDL_SetTextureBlendMode(texture, mode);
        else
            SDL_SetRenderDrawBlendMode(renderer_, mode);
    };
    size_t upright = 0, turned = 0;
    for (const Command& c : commands_) {
        if (!c.upright) {
            if (const TurnedDraw& copy = turnedDraws_[turned++]; copy.copy) {
                SDL_RenderCopy(renderer_, copy.copy, nullptr, &copy.target);
                continue;
            }
        }
        const UprightDraw draw = c.upright ? uprightDraws_[upright++] : UprightDraw{c.texture, 0};
        SDL_Texture* texture = draw.texture;
        // Opaque art is copied, not blended (the art cache's choice), unless it is drawn see-through.
        SDL_BlendMode own = SDL_BLENDMODE_BLEND;
        if (texture) SDL_GetTextureBlendMode(texture, &own);
        const SDL_BlendMode mode = c.added                                      ? SDL_BLENDMODE_ADD
                                   : own == SDL_BLENDMODE_NONE && SeeThrough(c) ? SDL_BLENDMODE_BLEND
                                                                                : own;
        if (mode != own) blend(texture, mode);
        if (c.upright && !texture) {
            Fill(c);
        } else if (!c.upright) {
            SDL_RenderGeometry(renderer_, texture, &vertices_[static_cast<size_t>(c.firstVertex)],
                               c.vertexCount, &indices_[static_cast<size_t>(c.firstIndex)], c.indexCount);
        } else {
            const SDL_Rect target = {c.x, c.y, c.width, c.height};
            SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(texture, c.a);
            if (draw.clipped)
                SDL_RenderCopyExF(renderer_, texture, &draw.source, &draw.target, 0, nullptr,
                                  static_cast<SDL_RendererFlip>(draw.flip));
            else
                SDL_RenderCopyEx(renderer_, texture, nullptr, &target, 0, nullptr,
                                 static_cast<SDL_RendererFlip>(draw.flip));
            // The triangle path tints through its vertices alone.
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        if (mode != own) blend(texture, own);
    }
}

// SDL's software renderer stretches (and mirrors) the whole of a picture drawn at another size, however
// little of it shows, and a stretched copy of it would be as big: the map's pieces above and below a tall
// screen show a few rows of a screenful. So a picture of half a screen or more, less than half of which
// shows, is cut to the whole pixels of it that cover what shows, and those are drawn where they fall.
// Smaller ones (the ground's tiles along the edges) are drawn faster from their copies.
bool FramePainter::ClipToScreen(const Command& c, int textureWidth, int textureHeight,
                                UprightDraw& draw) const {
    const SDL_Rect target = {c.x, c.y, c.width, c.height}, screen = {0, 0, Screen::Width(), Screen::Height()};
    const int64_t area = static_cast<int64_t>(c.width) * c.height;
    SDL_Rect shown;
    if (c.width <= 0 || c.height <= 0 || 2 * area < static_cast<int64_t>(screen.w) * screen.h ||
        !SDL_IntersectRect(&target, &screen, &shown) || 2 * static_cast<int64_t>(shown.w) * shown.h >= area)
        return false;
    // One axis: the picture's pixels [first, end) that cover screen pixels [from, from + length) of a
    // target at `at`, `size` long, mirrored or not, and where those pixels fall on the screen.
    const auto cut = [](int at, int size, int from, int length, int pixels, bool mirrored, int& first,
                        int& count, float& drawnAt, float& drawnSize) {
        const double scale = static_cast<double>(pixels) / size;
        const double start = mirrored ? at + size - (from + length) : from - at;
        first = std::max(0, static_cast<int>(std::floor(start * scale)));
        const int end = std::min(pixels, static_cast<int>(std::ceil((start + length) * scale)));
        count = end - first;
        drawnSize = static_cast<float>(count / scale);
        const double offset = first / scale;
        drawnAt = static_cast<float>(mirrored ? at + size - offset - count / scale : at + offset);
    };
    draw.clipped = true;
    cut(c.x, c.width, shown.x, shown.w, textureWidth, (c.flip & SDL_FLIP_HORIZONTAL) != 0, draw.source.x,
        draw.source.w, draw.target.x, draw.target.w);
    cut(c.y, c.height, shown.y, shown.h, textureHeight, (c.flip & SDL_FLIP_VERTICAL) != 0, draw.source.y,
        draw.source.h, draw.target.y, draw.target.h);
    return true;
}

bool FramePainter::FillsPlainColour(bool added) const {
    return !added && drawnInto_ && drawnInto_->format->format == SDL_PIXELFORMAT_ARGB8888;
}

void FramePainter::Fill(const Command& c) {
    SDL_Rect target = {c.x, c.y, c.width, c.height};
    SDL_Surface* into = drawnInto_;
    const SDL_Rect whole = {0, 0, into->w, into->h};
    if (!SDL_IntersectRect(&target, &whole, &target)) return;
    SDL_RenderFlush(renderer_); // what SDL has queued lies below
    if (SDL_MUSTLOCK(into) && SDL_LockSurface(into) != 0) return;
    BlendFill(*into, target, c.r, c.g, c.b, c.a);
    if (SDL_MUSTLOCK(into)) SDL_UnlockSurface(into);
}

bool FramePainter::SeeThrough(const Command& c) const {
    if (c.upright) return c.a < 255;
    const auto first = vertices_.begin() + c.firstVertex;
    return std::any_of(first, first + c.vertexCount, [](const SDL_Vertex& v) { return v.color.a < 255; });
}

// SDL's software renderer stretches a picture drawn at another size than its own into a scratch surface
// on every draw, linearly and without blending, then blends that in: most of a frame at 1440 lines. The
// same stretch made once into a texture of the drawn size, blended in as it is, gives the same pixels.
// So does a mirrored copy of opaque art (the ground's tiles). Mirrored see-through art is stretched and
// mirrored on every draw still: SDL samples it otherwise then, and a copy's edges would come out a few
// levels off.
SDL_Texture* FramePainter::StretchedCopy(SDL_Texture* source, int width, int height, int flip) {
    const StretchedKey key{source, width, height, flip};
    if (auto found = stretched_.find(key); found != stretched_.end()) {
        found->second.usedFrame = frame_;
        return found->second.texture;
    }
    // In the picture's own format, so it is blended in by the same code as SDL's scratch surface.
    Uint32 format = 0;
    SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr);
    SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &mode);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    const bool made = SDL_SetRenderTarget(renderer_, copy) == 0 &&
                      SDL_RenderCopyEx(renderer_, source, nullptr, nullptr, 0, nullptr,
                                       static_cast<SDL_RendererFlip>(flip)) == 0;
    SDL_SetRenderTarget(renderer_, before);
    SDL_SetTextureBlendMode(source, mode);
    if (!made) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, mode);
    stretched_.emplace(key, Stretched{copy, frame_});
    copiedPixels_ += static_cast<int64_t>(width) * height;
    return copy;
}

bool FramePainter::TurnedKey::operator==(const TurnedKey& other) const {
    return source == other.source && triangles == other.triangles &&
           std::equal(corners.begin(), corners.end(), other.corners.begin(), SameVertex);
}

size_t FramePainter::TurnedHash::operator()(const TurnedKey& k) const {
    size_t hash = std::hash<const void*>()(k.source);
    for (const SDL_Vertex& v : k.corners)
        hash = (hash ^ std::hash<float>()(v.position.x)) * 0x100000001b3u ^ std::hash<float>()(v.position.y);
    return hash;
}

// SDL's software renderer draws triangles several times slower a pixel than it copies a picture, and the
// road's turned strips cover a good part of the field. A large turned quad drawn alike on two frames in a
// row is drawn once into a copy of the rectangle around it, see-through around the quad, and that copy is
// blended in from then on. Quads that move or fade (shots, the spawn arrows) are drawn as they are.
FramePainter::TurnedDraw FramePainter::TurnedCopy(const Command& c) {
    if (!software_ || c.added || c.vertexCount != 4 || c.indexCount != 6 || !c.texture) return {};
    const SDL_Vertex* corners = &vertices_[static_cast<size_t>(c.firstVertex)];
    float minX = corners[0].position.x, maxX = minX, minY = corners[0].position.y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i].position.x);
        maxX = std::max(maxX, corners[i].position.x);
        minY = std::min(minY, corners[i].position.y);
        maxY = std::max(maxY, corners[i].position.y);
    }
    const SDL_Rect around = {static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                             static_cast<int>(std::ceil(maxX)) - static_cast<int>(std::floor(minX)),
                             static_cast<int>(std::ceil(maxY)) - static_cast<int>(std::floor(minY))};
    // Small ones cost little either way, and shots would make a copy a frame each.
    if (static_cast<int64_t>(around.w) * around.h * 64 <
        static_cast<int64_t>(Screen::Width()) * Screen::Height())
        return {};
    TurnedKey key{c.texture, {}, {}};
    std::copy_n(&indices_[static_cast<size_t>(c.firstIndex)], 6, key.triangles.begin());
    for (int i = 0; i < 4; ++i) {
        key.corners[static_cast<size_t>(i)] = corners[i];
        key.corners[static_cast<size_t>(i)].position.x -= static_cast<float>(around.x);
        key.corners[static_cast<size_t>(i)].position.y -= static_cast<float>(around.y);
    }
    auto [entry, added] = turned_.try_emplace(key, Turned{nullptr, frame_});
    Turned& turned = entry->second;
    const bool drawnLastFrame = !added && turned.usedFrame == frame_ - 1;
    turned.usedFrame = frame_;
    if (turned.texture) return {turned.texture, around};
    if (!drawnLastFrame) return {};
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, around.w, around.h);
    if (!copy) return {};
    // The triangles' pixels as they would be blended in, over nothing.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(c.texture, &mode);
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    const bool made =
        SDL_SetRenderTarget(renderer_, copy) == 0 && SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0) == 0 &&
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE) == 0 && SDL_RenderClear(renderer_) == 0 &&
        SDL_RenderGeometry(renderer_, c.texture, key.corners.data(), 4, key.triangles.data(), 6) == 0;
    SDL_SetRenderTarget(renderer_, before);
    SDL_SetTextureBlendMode(c.texture, mode);
    if (!made) {
        SDL_DestroyTexture(copy);
        return {};
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    turned.texture = copy;
    copiedPixels_ += static_cast<int64_t>(around.w) * around.h;
    return {copy, around};
}

void FramePainter::DestroyTextTexture(SDL_Texture* texture) {
    SDL_DestroyTexture(texture);
    ++textureEpoch_;
    // A texture made later may come at the same address. Turned copies need no such care: text is drawn
    // upright (canvases do not turn), and art lives as long as the painter.
    std::erase_if(stretched_, [&](const auto& entry) {
        if (entry.first.source != texture) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

bool FramePainter::Collect(const World& world, bool waitForArt) {
    ++frame_;
    waitForArt_ = waitForArt;
    art_.TakeFinished();
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    if (const Camera* camera = Camera::Main()) {
        const ScreenMap toScreen(*camera);
        toScreen_ = &toScreen;
        order_.Gather(world, this);
        toScreen_ = nullptr;
    } else {
        order_.Gather(world);
    }
    // World canvases go among the renderers' runs, each after the renderers of its order.
    const std::vector<Graphic*>& graphics = order_.Graphics();
    size_t screenGraphics = 0;
    for (const DrawOrder::CanvasRun& canvas : order_.WorldCanvases()) {
        const size_t first = commands_.size();
        for (size_t i = canvas.first; i < canvas.end; ++i)
            DrawGraphic(*graphics[i]);
        if (commands_.size() != first) runs_.push_back({canvas.sortingOrder, first, commands_.size()});
        screenGraphics = canvas.end;
    }
    OrderRuns();
    for (size_t i = screenGraphics; i < graphics.size(); ++i)
        DrawGraphic(*graphics[i]);
    // Texts that were not drawn this frame are gone or hidden; their textures go too.
    std::erase_if(texts_, [&](auto& entry) {
        if (entry.second.usedFrame == frame_) return false;
        if (entry.second.texture) DestroyTextTexture(entry.second.texture);
        return true;
    });
    return !art_.TakeIncomplete();
}

void FramePainter::Found(Renderer& renderer) {
    const size_t first = commands_.size();
    DrawRenderer(*toScreen_, renderer);
    if (commands_.size() != first) runs_.push_back({renderer.GetSortingOrder(), first, commands_.size()});
}

// Counted into place when the orders span a small range, as they do (a few dozen layers), else merged.
void FramePainter::OrderRuns() {
    if (runs_.empty()) return;
    int lowest = runs_.front().sortingOrder, highest = lowest;
    for (const Run& run : runs_) {
        lowest = std::min(lowest, run.sortingOrder);
        highest = std::max(highest, run.sortingOrder);
    }
    constexpr int64_t CountedRange = 4096;
    ordered_.clear();
    const auto append = [this](const Run& run) {
        ordered_.insert(ordered_.end(), commands_.begin() + static_cast<long>(run.first),
                        commands_.begin() + static_cast<long>(run.end));
    };
    if (int64_t(highest) - lowest >= CountedRange) {
        std::stable_sort(runs_.begin(), runs_.end(),
                         [](const Run& a, const Run& b) { return a.sortingOrder < b.sortingOrder; });
        for (const Run& run : runs_)
            append(run);
    } else {
        starts_.assign(static_cast<size_t>(highest - lowest) + 2, 0);
        for (const Run& run : runs_)
            starts_[static_cast<size_t>(run.sortingOrder - lowest) + 1] += run.end - run.first;
        for (size_t i = 1; i < starts_.size(); ++i)
            starts_[i] += starts_[i - 1];
        ordered_.resize(commands_.size());
        for (const Run& run : runs_) {
            size_t& at = starts_[static_cast<size_t>(run.sortingOrder - lowest)];
            std::copy(commands_.begin() + static_cast<long>(run.first),
                      commands_.begin() + static_cast<long>(run.end),
                      ordered_.begin() + static_cast<long>(at));
            at += run.end - run.first;
        }
    }
    commands_.swap(ordered_);
}

void FramePainter::DrawGraphic(Graphic& graphic) {
    if (typeid(graphic) == typeid(Image))
        DrawImage(static_cast<Image&>(graphic));
    else if (typeid(graphic) == typeid(Text))
        DrawText(static_cast<Text&>(graphic));
}

void FramePainter::DrawRenderer(const ScreenMap& toScreen, Renderer& renderer) {
    if (typeid(renderer) == typeid(SpriteRenderer)) {
        auto& sprite = static_cast<SpriteRenderer&>(renderer);
        const Placement place(renderer.GetTransform());
        Vector2 size = sprite.GetSize(), pivot = sprite.GetPivot();
        float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
        float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
        Quad quad = {toScreen(place({x0, y0})), toScreen(place({x1, y0})), toScreen(place({x1, y1})),
                     toScreen(place({x0, y1}))};
        if (sprite.GetFlipX()) quad = {quad[1], quad[0], quad[3], quad[2]};
        // Not even rasterised when it lies beside the screen.
        if (OffScreen(quad)) return;
        const Sprite& s = sprite.GetSprite();
        DrawGlowing(s.Empty() ? nullptr : ArtFor(sprite.art_, s, quad), quad, s.region, sprite.GetColor(),
                    sprite.GetGlow());
    } else if (typeid(renderer) == typeid(ParticleBurst)) {
        auto& burst = static_cast<ParticleBurst&>(renderer);
        const ParticleBurst::Settings& settings = burst.GetSettings();
        float half = settings.size / 2;
        for (const ParticleBurst::Particle& p : burst.Particles()) {
            Quad quad = {
                toScreen(p.position + Vector3{-half, -half}), toScreen(p.position + Vector3{half, -half}),
                toScreen(p.position + Vector3{half, half}), toScreen(p.position + Vector3{-half, half})};
            const Sprite& s = settings.sprite;
            DrawQuad(s.Empty() ? nullptr : ArtFor(burst.art_, s, quad), quad, s.region, burst.ColorOf(p));
        }
    } else if (typeid(renderer) == typeid(LightningBolt)) {
        auto& bolt = static_cast<LightningBolt&>(renderer);
        const std::vector<Vector3>& points = bolt.Points();
        // A faint wide glow under a bright core.
        for (auto [widthFactor, alphaFactor] : {std::pair{2.5f, 0.35f}, std::pair{1.0f, 1.0f}}) {
            Color c = bolt.GetColor();
            c.a *= alphaFactor;
            for (size_t i = 0; i + 1 < points.size(); ++i) {
                Vector3 d = points[i + 1] - points[i];
                float len = d.Magnitude();
                if (len == 0) continue;
                Vector3 side = Vector3{-d.y, d.x} / len * (bolt.GetWidth() * widthFactor / 2);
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
    SDL_Texture* texture = s.Empty() ? nullptr : ArtFor(image.art_, s, quad);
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
    if (text.GetText().empty()) return;
    const auto* rect = text.GetGameObject().GetComponent<RectTransform>();
    if (!rect) return;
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

void FramePainter::DrawQuad(SDL_Texture* texture, const Quad& q, Rect uv, Color color, bool added) {
    if (color.a <= 0 || OffScreen(q)) return;
    if ((texture ? uv == Rect{0, 0, 1, 1} : FillsPlainColour(added)) && IsUpright(q)) {
        DrawUpright(texture, q, color, added);
        return;
    }
    float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    const SDL_Color bytes = Bytes(color);
    const auto height = static_cast<float>(Screen::Height());
    Command c;
    c.texture = texture;
    c.firstVertex = static_cast<int>(vertices_.size());
    c.vertexCount = 4;
    c.firstIndex = static_cast<int>(indices_.size());
    c.indexCount = 6;
    c.added = added;
    vertices_.insert(vertices_.end(),
                     {Vertex(q[0], height, bytes, u0, v1), Vertex(q[1], height, bytes, u1, v1),
                      Vertex(q[2], height, bytes, u1, v0), Vertex(q[3], height, bytes, u0, v0)});
    indices_.insert(indices_.end(), {0, 1, 2, 0, 2, 3});
    commands_.push_back(c);
}

// SDL's software triangles sample a large texture unevenly: a picture a screen wide shows a seam along
// its diagonal and loses the strip at its edge. Upright whole pictures are copied, and upright plain colour
// filled, as rectangles instead.
void FramePainter::DrawGlowing(SDL_Texture* texture, const Quad& q, Rect uv, Color color, float glow) {
    DrawQuad(texture, q, uv, color);
    if (glow <= 0) return;
    color.a *= glow;
    DrawQuad(texture, q, uv, color, true);
}

void FramePainter::DrawUpright(SDL_Texture* texture, const Quad& q, Color color, bool added) {
    const float minX = std::min(q[0].x, q[1].x), maxX = std::max(q[0].x, q[1].x);
    const float minY = std::min(q[0].y, q[3].y), maxY = std::max(q[0].y, q[3].y);
    int left, right, top, bottom;
    if (texture) {
        // Edges rounded to whole pixels, so neighbouring pictures meet without a gap.
        left = Round(minX);
        right = Round(maxX);
        top = Screen::Height() - Round(maxY);
        bottom = Screen::Height() - Round(minY);
    } else {
        // The pixels SDL's software triangles would have covered, so the picture stays the same.
        const auto floor = [](float x) { return static_cast<int>(std::clamp(std::floor(x), -1e9f, 1e9f)); };
        const auto height = static_cast<float>(Screen::Height());
        left = floor(minX);
        right = floor(maxX);
        top = floor(height - maxY);
        bottom = floor(height - minY);
    }
    Command c;
    c.texture = texture;
    c.upright = true;
    c.added = added;
    c.x = left;
    c.y = top;
    c.width = right - left;
    c.height = bottom - top;
    if (q[1].x < q[0].x) c.flip |= SDL_FLIP_HORIZONTAL;
    if (q[3].y < q[0].y) c.flip |= SDL_FLIP_VERTICAL;
    const SDL_Color bytes = Bytes(color);
    c.r = bytes.r;
    c.g = bytes.g;
    c.b = bytes.b;
    c.a = bytes.a;
    commands_.push_back(c);
}

void FramePainter::DrawFan(SDL_Texture* texture, const Quad& q, Rect uv, Color color, float fill) {
    if (color.a <= 0 || OffScreen(q)) return;
    // Clockwise from the top; the corners are samples too, so every piece between two samples is
    // straight along one edge and the fan covers the exact share of the picture. At most six angles.
    float sweep = 360 * fill;
    std::array<float, 6> angles = {90, 90 - sweep};
    size_t count = 2;
    for (float corner : {45.0f, -45.0f, -135.0f, -225.0f})
        if (corner > 90 - sweep) angles[count++] = corner;
    for (size_t i = 1; i < count; ++i) // largest first
        for (size_t j = i; j > 0 && angles[j - 1] < angles[j]; --j)
            std::swap(angles[j - 1], angles[j]);
    const SDL_Color bytes = Bytes(color);
    const auto height = static_cast<float>(Screen::Height());
    auto vertexAt = [&](float s, float t) {
        return Vertex(QuadPoint(q, s, t), height, bytes, uv.x + s * uv.width, uv.y + (1 - t) * uv.height);
    };
    Command c;
    c.texture = texture;
    c.firstVertex = static_cast<int>(vertices_.size());
    vertices_.push_back(vertexAt(0.5f, 0.5f));
    for (size_t i = 0; i < count; ++i) {
        const float a = angles[i];
        float cs = std::cos(a * Mathf::Deg2Rad), sn = std::sin(a * Mathf::Deg2Rad);
        float reach = 0.5f / std::max(std::abs(cs), std::abs(sn));
        vertices_.push_back(vertexAt(0.5f + cs * reach, 0.5f + sn * reach));
    }
    c.vertexCount = static_cast<int>(vertices_.size()) - c.firstVertex;
    c.firstIndex = static_cast<int>(indices_.size());
    for (int i = 1; i + 1 < c.vertexCount; ++i)
        indices_.insert(indices_.end(), {0, i, i + 1});
    c.indexCount = static_cast<int>(indices_.size()) - c.firstIndex;
    commands_.push_back(c);
}

SDL_Texture* FramePainter::ArtFor(Detail::ArtNote& note, const Sprite& sprite, const Quad& quad) {
    float width = Vector2::Distance(quad[0], quad[1]), height = Vector2::Distance(quad[0], quad[3]);
    if (note.painter == serial_ && note.width == width && note.height == height)
        return static_cast<SDL_Texture*>(note.texture);
    if (note.asset < 0) note.asset = ArtCache::Intern(sprite.path);
    bool exact = true;
    SDL_Texture* texture = art_.Get(note.asset, width / std::max(sprite.region.width, 1e-3f),
                                    height / std::max(sprite.region.height, 1e-3f), waitForArt_, &exact);
    if (exact) note = {note.asset, width, height, serial_, texture}; // a stand-in is asked for again
    return texture;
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
    if (entry.texture) DestroyTextTexture(entry.texture);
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
