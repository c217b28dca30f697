// Records the alerts and quit requests that the code under test raises, in
// place of the Qt services, and puts the default handlers back afterwards.
#pragma once

#include "platform/Platform.h"

#include <functional>
#include <string>
#include <vector>

struct RecordedAlert {
    std::string title;
    std::string text;
    std::string button;
    bool operator==(const RecordedAlert&) const = default;
};

class Recorder {
public:
    Recorder()
    {
        SetAlertHandler([this](const char* title, const char* text, const char* button) {
            alerts.push_back({title, text, button});
            if (duringAlert)
                duringAlert();
        });
        SetQuitHandler([this] { ++quitRequests; });
    }
    ~Recorder()
    {
        SetAlertHandler(nullptr);
        SetQuitHandler(nullptr);
    }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    std::vector<RecordedAlert> alerts;
    int quitRequests = 0;
    std::function<void()> duringAlert;  ///< runs while an alert is "open"
};
