/*
 * Wraps one libmpv client handle. The constructor sets the options before mpv_initialize. The
 * calls on mpv first check handle_, so a handle that failed to be made or initialized does nothing
 * and answers 0, null, false or an invalid QVariant. Events come out through nextEvent, and
 * setWakeup makes mpv's wakeup queue the drain function on the context object's thread. Node
 * results are copied into Qt types and their mpv memory freed before returning.
 */
#include "media/mpv_handle.h"

#include <QMetaObject>
#include <QString>

#include <mpv/client.h>
#include <mpv/stream_cb.h>
#include <mpv/render.h>

#include <vector>

namespace tov {

MpvHandle::MpvHandle(const Options& options) : handle_(mpv_create())
{
    if (!handle_)
        return;
    // Options must be set before mpv_initialize; a refused option is ignored.
    for (const auto& [name, value] : options)
        mpv_set_option_string(handle_, name.constData(), value.constData());
    // A handle that fails to initialize is destroyed at once and left null, so isValid is false.
    if (mpv_initialize(handle_) < 0) {
        mpv_terminate_destroy(handle_);
        handle_ = nullptr;
    }
}

MpvHandle::~MpvHandle()
{
    if (!handle_)
        return;
    // No wakeup may reach a half-destroyed owner.
    mpv_set_wakeup_callback(handle_, nullptr, nullptr);
    mpv_terminate_destroy(handle_);
}

void MpvHandle::setWakeup(QObject* context, std::function<void()> drain)
{
    // context_ and drain_ are stored before the callback is registered, so a wakeup never reads
    // them unset.
    context_ = context;
    drain_ = std::move(drain);
    if (handle_)
        mpv_set_wakeup_callback(handle_, &MpvHandle::wakeup, this);
}

void MpvHandle::wakeup(void* self)
{
    auto* me = static_cast<MpvHandle*>(self);
    // Runs on mpv's own thread and only queues a copy of drain_ on context's thread; a null
    // context_ is not checked here.
    QMetaObject::invokeMethod(me->context_, me->drain_, Qt::QueuedConnection);
}

const mpv_event* MpvHandle::nextEvent(double timeoutSeconds)
{
    if (!handle_)
        return nullptr;
    const mpv_event* event = mpv_wait_event(handle_, timeoutSeconds);
    // With the default timeout of 0 nothing is waited for; MPV_EVENT_NONE, which also ends a timed
    // wait with nothing, becomes null.
    return event->event_id == MPV_EVENT_NONE ? nullptr : event;
}

void MpvHandle::observeFlag(const char* name)
{
    // Reply id 0 for every observed flag: the changes are told apart by property name.
    if (handle_)
        mpv_observe_property(handle_, 0, name, MPV_FORMAT_FLAG);
}

void MpvHandle::addHook(const char* name)
{
    // Priority 0 and reply id 0; mpv holds each matching stage until continueHook gets the id from
    // that hook's event.
    if (handle_)
        mpv_hook_add(handle_, 0, name, 0);
}

void MpvHandle::continueHook(quint64 id)
{
    if (handle_)
        mpv_hook_continue(handle_, id);
}

qint64 MpvHandle::loadFile(const QString& url)
{
    if (!handle_)
        return 0;
    const QByteArray path = url.toUtf8();
    // replace drops the current item, whatever it is.
    const char* args[] = {"loadfile", path.constData(), "replace", nullptr};
    mpv_node result;
    if (mpv_command_ret(handle_, args, &result) < 0)
        return 0;
    qint64 entry = 0;
    // Only a map holding an int64 playlist_entry_id gives an entry: a reply {playlist_entry_id: 5}
    // gives 5, and any other shape gives 0.
    if (result.format == MPV_FORMAT_NODE_MAP) {
        const mpv_node_list* map = result.u.list;
        for (int i = 0; i < map->num; ++i) {
            if (qstrcmp(map->keys[i], "playlist_entry_id") == 0 && map->values[i].format == MPV_FORMAT_INT64)
                entry = map->values[i].u.int64;
        }
    }
    // The node's contents come from mpv's allocator, so they are freed here once the id is copied
    // out.
    mpv_free_node_contents(&result);
    return entry;
}

bool MpvHandle::addStreamProtocol(const char* protocol, void* userData, StreamOpener open)
{
    return handle_ && mpv_stream_cb_add_ro(handle_, protocol, userData, open) >= 0;
}

void MpvHandle::command(std::initializer_list<QByteArray> args)
{
    if (!handle_)
        return;
    // argv points into args, which stay alive until mpv_command returns; mpv reads the list up to
    // the trailing null.
    std::vector<const char*> argv;
    for (const QByteArray& arg : args)
        argv.push_back(arg.constData());
    argv.push_back(nullptr);
    mpv_command(handle_, argv.data());
}

void MpvHandle::setFlag(const char* name, bool on)
{
    // mpv takes a flag as an int, 1 or 0.
    int flag = on ? 1 : 0;
    if (handle_)
        mpv_set_property(handle_, name, MPV_FORMAT_FLAG, &flag);
}

void MpvHandle::setDouble(const char* name, double value)
{
    if (handle_)
        mpv_set_property(handle_, name, MPV_FORMAT_DOUBLE, &value);
}

void MpvHandle::setInt64(const char* name, qint64 value)
{
    int64_t number = value;
    if (handle_)
        mpv_set_property(handle_, name, MPV_FORMAT_INT64, &number);
}

void MpvHandle::setString(const char* name, const QByteArray& value)
{
    if (handle_)
        mpv_set_property_string(handle_, name, value.constData());
}

double MpvHandle::doubleProperty(const char* name) const
{
    double value = 0;
    if (!handle_ || mpv_get_property(handle_, name, MPV_FORMAT_DOUBLE, &value) < 0)
        return 0;
    return value;
}

namespace {

QVariant toVariant(const mpv_node& node)
{
    // Recursive: arrays and maps convert element by element, and a repeated map key keeps its last
    // value; formats not listed, such as none, give an invalid QVariant.
    switch (node.format) {
    case MPV_FORMAT_STRING:
        return QString::fromUtf8(node.u.string);
    case MPV_FORMAT_FLAG:
        return node.u.flag != 0;
    case MPV_FORMAT_INT64:
        return qint64(node.u.int64);
    case MPV_FORMAT_DOUBLE:
        return node.u.double_;
    case MPV_FORMAT_NODE_ARRAY: {
        QVariantList list;
        for (int i = 0; i < node.u.list->num; ++i)
            list << toVariant(node.u.list->values[i]);
        return list;
    }
    case MPV_FORMAT_NODE_MAP: {
        QVariantMap map;
        for (int i = 0; i < node.u.list->num; ++i)
            map.insert(QString::fromUtf8(node.u.list->keys[i]), toVariant(node.u.list->values[i]));
        return map;
    }
    default:
        return {};
    }
}

} // namespace

QVariant MpvHandle::nodeProperty(const char* name) const
{
    mpv_node node;
    if (!handle_ || mpv_get_property(handle_, name, MPV_FORMAT_NODE, &node) < 0)
        return {};
    QVariant value = toVariant(node);
    // The QVariant holds its own copies, so the node can be freed before returning.
    mpv_free_node_contents(&node);
    return value;
}

mpv_render_context* MpvHandle::createRenderContext(mpv_render_param* params)
{
    mpv_render_context* context = nullptr;
    // Any failure leaves null.
    if (!handle_ || mpv_render_context_create(&context, handle_, params) < 0)
        return nullptr;
    return context;
}

} // namespace tov
