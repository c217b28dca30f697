// Records the alerts and quit requests that the code under test raises, in
// place of the Qt services, and puts the default handlers back afterwards.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct RecordedAlert {
    std::string title;
    std::string text;
    std::string button;
    bool operator==(const RecordedAlert&) const = default;
};

class AlertRecorder {
public:
    AlertRecorder();
    ~AlertRecorder();
    AlertRecorder(const AlertRecorder&) = delete;
    AlertRecorder& operator=(const AlertRecorder&) = delete;

    std::vector<RecordedAlert> alerts;
    int quitRequests = 0;
    std::function<void()> duringAlert;  ///< runs while an alert is "open"
};
