#pragma once

#include <utility>

namespace tov {

// Set while the operator answers a box or a chooser, or drags the console by its background:
// the notification icon then opens nothing and the working day asks nothing over it. A box
// can open while another waits (the station's timers keep running), so each hold puts back
// what it found: the flag stays set until the outermost box has closed.
class DialogFlag {
public:
    class Hold {
    public:
        explicit Hold(DialogFlag& flag) : flag_(flag), wasOpen_(flag.open_) { flag_.open_ = true; }
        ~Hold() { flag_.open_ = wasOpen_; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        DialogFlag& flag_;
        bool wasOpen_;
    };

    bool isOpen() const { return open_; }

    // Runs a box or chooser with the flag held and gives back its answer.
    template <typename Run>
    auto whileOpen(Run&& run)
    {
        const Hold hold(*this);
        return std::forward<Run>(run)();
    }

private:
    bool open_ = false;
};

} // namespace tov
