// The recorder's handlers stand in for the Qt services for its lifetime.
#include "AlertRecorder.h"

#include "Platform.h"

AlertRecorder::AlertRecorder()
{
    SetAlertHandler([this](const char* title, const char* text, const char* button) {
        alerts.push_back({title, text, button});
        if (duringAlert)
            duringAlert();
    });
    SetQuitHandler([this] { ++quitRequests; });
}

AlertRecorder::~AlertRecorder()
{
    SetAlertHandler(nullptr);
    SetQuitHandler(nullptr);
}
