#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QVariant>

#include <functional>
#include <initializer_list>

struct mpv_handle;
struct mpv_event;
struct mpv_render_context;
struct mpv_render_param;
struct mpv_stream_cb_info;
class QObject;
class QString;

namespace tov {

// Owns one libmpv handle, from creation with its options to destruction, and the few calls
// the players make on it. A handle that could not be made ignores every call.
class MpvHandle {
public:
    using Options = QList<QPair<QByteArray, QByteArray>>;

    explicit MpvHandle(const Options& options);
    ~MpvHandle();
    MpvHandle(const MpvHandle&) = delete;
    MpvHandle& operator=(const MpvHandle&) = delete;

    bool isValid() const { return handle_ != nullptr; }

    // mpv wakes us on its own thread: that only queues drain on context's thread. Set it
    // once the owner is fully built.
    void setWakeup(QObject* context, std::function<void()> drain);
    // Null once no event is waiting longer than timeoutSeconds.
    const mpv_event* nextEvent(double timeoutSeconds = 0);

    void observeFlag(const char* name);
    void addHook(const char* name);
    void continueHook(quint64 id);

    // The playlist entry of the new item, 0 when mpv refused it.
    qint64 loadFile(const QString& url);
    void command(std::initializer_list<QByteArray> args);
    void setFlag(const char* name, bool on);
    void setDouble(const char* name, double value);
    void setInt64(const char* name, qint64 value);
    void setString(const char* name, const QByteArray& value);
    // 0 while mpv has no value.
    double doubleProperty(const char* name) const;
    // Lists and maps as QVariantList and QVariantMap; invalid while mpv has no value.
    QVariant nodeProperty(const char* name) const;

    // Lets loadFile open "protocol://…" through open (mpv's stream callbacks); false when refused.
    using StreamOpener = int (*)(void* userData, char* uri, mpv_stream_cb_info* info);
    bool addStreamProtocol(const char* protocol, void* userData, StreamOpener open);

    // Null when the handle has none to give (an invalid handle, or vo is not "libmpv"). The
    // caller frees it before this handle goes.
    mpv_render_context* createRenderContext(mpv_render_param* params);

private:
    static void wakeup(void* self);

    mpv_handle* handle_;
    QObject* context_ = nullptr;
    std::function<void()> drain_;
};

} // namespace tov
