#pragma once

class QWidget;

namespace tov {

class MainOptions;

// Colours that follow the options: the commands 媒体广告, 字幕任务 and 播音任务 show whether
// their option is on, and "列表填色" off turns the play list, its name-only twin and the
// stop-date list white.
void followOptionColours(MainOptions& options, QWidget* console);

} // namespace tov
