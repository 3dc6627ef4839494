/*
 * Eases the drawn bar toward a target set by waiting time or, after the restore, toward full.
 */
#include "Scripts/FrontEnd/LoadingBar.h"

#include <algorithm>

#include "Scripts/FrontEnd/LoadScene.h"
#include "Scripts/Progress/LeaderBoard.h"
#include "platform/scene/Time.h"

void LoadingBar::OnFrame() {
  elapsed_ += engine::Time::unscaledDelta;
  const float target =
      LeaderBoard::isLoad ? 1.0f : kCreep * std::min(1.0f, elapsed_ / LoadScene::kGiveUp);
  // The clamp keeps a long frame from overshooting.
  shown_ += (target - shown_) * std::clamp(kCatchUp * engine::Time::unscaledDelta, 0.0f, 1.0f);
  if (fill) fill->SetFill(shown_);
}
