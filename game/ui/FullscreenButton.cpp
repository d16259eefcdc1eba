/*
 * Takes its state from `FullscreenSetting` and hands changes back, keeping no copy.
 */
#include "ui/FullscreenButton.h"

#include "ui/FullscreenSetting.h"

namespace Core::Game::UI {

bool FullscreenButton::IsOn() const { return FullscreenSetting::IsOn(); }

void FullscreenButton::SetOn(bool on) { FullscreenSetting::Set(on); }

} // namespace Core::Game::UI
