// The choices kept between runs (the options, the board size, the tileset,
// the window's size and place, the best results). They are read once at
// start and written on a thread of their own, so a settings file that is
// locked, slow or unusable never holds up the game: every wait is bounded,
// and what could not be read or kept is said in one line on standard error.
#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

class QPoint;
class QSize;

class SettingsStore {
public:
    static constexpr int kReadWaitMs = 2000;  ///< longest that start-up waits for the read
    static constexpr int kLockWaitMs = 2000;  ///< longest that a write waits for the settings' lock
    static constexpr int kExitWaitMs = 3000;  ///< longest that shutdown waits for writes under way

    /// GUI thread. Starts the settings thread, which reads every kept choice,
    /// and waits for it at most kReadWaitMs; without the choices by then, or
    /// when they cannot be read, every choice is as at a first start. Says so
    /// once on standard error, as it does when choices will not be kept.
    /// `fileName` empty: the application's own settings, under its
    /// organisation and application names (set before); else that INI file.
    explicit SettingsStore(const QString& fileName = {});
    /// GUI thread. Waits at most kExitWaitMs for the choices still being
    /// written, then lets the settings thread go.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Reading, GUI thread. Only a value of the kind the store writes counts;
    // anything else reads as no choice at all.
    /// True only for a kept `true` (a hand-edited `yes`, `1` or `TRUE` is not).
    bool Flag(const char* key) const;
    std::optional<QString> Text(const char* key) const;
    std::optional<QByteArray> Bytes(const char* key) const;
    /// A whole number of at most 15 decimal digits, no sign.
    std::optional<int64_t> Count(const char* key) const;
    std::optional<QPoint> Point(const char* key) const;
    std::optional<QSize> Size(const char* key) const;

    /// GUI thread; never waits. Keeps `value` under `key` from now on, and
    /// hands it to the settings thread unless it is kept already. `what`
    /// names the choice in the line said when it cannot be written.
    void Keep(const char* key, const QVariant& value, const char* what);

    /// GUI thread. Waits until every choice handed to Keep so far has been
    /// written or given up, but no longer than `limitMs`. True when it has.
    bool WaitUntilWritten(int limitMs);

private:
    struct Shared;
    static void Work(const std::shared_ptr<Shared>& shared);
    QVariant Value(const char* key) const;

    std::shared_ptr<Shared> shared;  // null when no settings thread could start
    std::thread worker;
    QVariantMap values;  // GUI thread: every choice as read or kept since
};
