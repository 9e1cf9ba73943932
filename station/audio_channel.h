#pragma once

namespace tov {

// The channel choice 立体声 / 左声道 / 右声道 (0, 1, 2, as stored under 选择声道) as the
// player's balance: both channels, left only, right only.
constexpr int balanceOfChannel(int channel)
{
    switch (channel) {
    case 1:
        return -10000;
    case 2:
        return 10000;
    default:
        return 0;
    }
}

} // namespace tov
