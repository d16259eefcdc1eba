/*
 * Recomputes the panels' positions only when a fingerprint of the layout's inputs differs from the
 * last one laid out. Layout converts the camera's reference view, the tower places and the road
 * into canvas units and gives them to a HudPlacement as field and obstacles. It then asks for a
 * centre for each panel in turn.
 */
#include "hud/HudDock.h"

#include "level/RoadSurface.h"
#include "towers/Tower.h"
#include "towers/TowerPivot.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Screen.h"

namespace TD::Game::UI {

namespace {

// Canvas units of a world point, through the main camera.
Engine::Vector2 OnCanvas(const Engine::Camera& camera, Engine::Vector3 world) {
    // Screen pixels divided by the canvas scale: at a factor of 2, pixel 960 is canvas unit 480.
    const Engine::Vector2 screen = camera.WorldToScreenPoint(world);
    const float scale = Engine::Canvas::ScaleFactor();
    return {screen.x / scale, screen.y / scale};
}

} // namespace

void HudDock::LateUpdate() {
    // The road comes with the level's first frame and stays; it is looked for until it is there.
    if (!road && field) road = field->GetComponentInChildren<RoadSurface>();
    Fingerprint(now);
    if (now == laidOutFor) return;
    // The new print becomes the reference, and the old one's storage is refilled on the next tick.
    std::swap(now, laidOutFor);
    Layout();
}

// What the layout depends on: the screen, the panels' sizes and whether the road with its places is there.
// Written into storage kept from tick to tick.
void HudDock::Fingerprint(std::vector<float>& print) const {
    // The road counts as 1 or 0, so its arrival alone brings on a new layout.
    print.assign({static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height()),
                  road ? 1.0f : 0.0f});
    for (const Panel& panel : panels)
        if (panel.rect) {
            const Engine::Vector2 size = panel.rect->GetSizeDelta();
            print.push_back(size.x);
            print.push_back(size.y);
        }
}

void HudDock::Layout() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    const Engine::Vector2 canvas = Engine::Canvas::ScreenCanvasSize();
    // The field is the reference view: 19.2 by 10.8 world units around the camera.
    const Engine::Vector3 eye = camera->GetTransform().GetPosition();
    // The reference aspect, not the screen's: half of 10.8 is 5.4, which gives 9.6 sideways. On a
    // wider screen the strips beside the field are thus left as room for panels.
    const float halfWidth = camera->GetOrthographicSize() * camera->GetReferenceAspect();
    const Engine::Vector2 low =
        OnCanvas(*camera, eye + Engine::Vector3(-halfWidth, -camera->GetOrthographicSize(), 0));
    const Engine::Vector2 high =
        OnCanvas(*camera, eye + Engine::Vector3(halfWidth, camera->GetOrthographicSize(), 0));
    HudPlacement placement({0, 0, canvas.x, canvas.y}, {low.x, low.y, high.x - low.x, high.y - low.y});
    if (field) {
        for (const TowerPivot* place : field->GetComponentsInChildren<TowerPivot>()) {
            const Engine::Vector3 at = place->GetTransform().GetPosition();
            // At 100 canvas units to a world unit the pad and tap area make a box 130 wide and 185
            // high.
            const Engine::Vector2 a = OnCanvas(*camera, at + Engine::Vector3(PlaceLow.x, PlaceLow.y, 0));
            const Engine::Vector2 b = OnCanvas(*camera, at + Engine::Vector3(PlaceHigh.x, PlaceHigh.y, 0));
            placement.AddObstacle(Engine::Rect{a.x, a.y, b.x - a.x, b.y - a.y});
        }
        // Canvas units per world unit, measured between two points one unit apart. At 100, a road
        // half width of 0.4 becomes 40.
        const float unit = OnCanvas(*camera, eye + Engine::Vector3(1, 0, 0)).x - OnCanvas(*camera, eye).x;
        for (const RoadSurface* road : field->GetComponentsInChildren<RoadSurface>())
            for (const RoadSurface::Stretch& stretch : road->stretches)
                placement.AddObstacle(HudPlacement::Segment{
                    OnCanvas(*camera, stretch.a), OnCanvas(*camera, stretch.b), stretch.halfWidth * unit});
    }
    for (const Panel& panel : panels) {
        Engine::RectTransform* rect = panel.rect.Get();
        if (!rect) continue;
        const Engine::Vector3 scale = rect->GetTransform().GetLocalScale();
        // The size as it appears: a panel 200 wide at scale 1.5 needs 300.
        const Engine::Vector2 size{rect->GetSizeDelta().x * scale.x, rect->GetSizeDelta().y * scale.y};
        std::optional<Engine::Vector2> centre;
        if (const Engine::RectTransform* other = panel.beside.Get()) {
            const Engine::Vector3 otherScale = other->GetTransform().GetLocalScale();
            const Engine::Vector2 otherSize{other->GetSizeDelta().x * otherScale.x,
                                            other->GetSizeDelta().y * otherScale.y};
            // Read as the other panel's centre, which holds once this loop has placed it, so that
            // panel must come earlier in `panels`.
            const Engine::Vector2 at = other->GetAnchoredPosition();
            centre = placement.PlaceBeside(
                size, {at.x - otherSize.x / 2, at.y - otherSize.y / 2, otherSize.x, otherSize.y},
                panel.docked);
        } else {
            centre = placement.Place(size, panel.corner);
        }
        if (!centre) continue;
        // The placement answers with a centre measured from the canvas's lower left corner, so the
        // anchors go to that corner and the pivot to the middle before the position is set.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition(*centre);
    }
}

} // namespace TD::Game::UI
