#pragma once

#include "display/screen_list.h"

namespace tov {

// The displays as Qt knows them.
class QtScreenList final : public ScreenList {
public:
    QList<QRect> geometries() const override;
};

} // namespace tov
