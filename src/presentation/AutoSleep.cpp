/*
 * Passes each switch on to the window even when nothing changes, while the flag keeps repeated
 * calls out of the trace.
 */
#include "presentation/AutoSleep.h"

#include "content/StoryTrace.h"
#include "platform/app/Window.h"

void AutoSleep::BeginDisabled() {
    if (!disabled && StoryTrace::Enabled()) StoryTrace::Write("autosleep off");
    disabled = true;
    platform::Window::AllowScreenSaver(false);
}

void AutoSleep::EndDisabled() {
    if (disabled && StoryTrace::Enabled()) StoryTrace::Write("autosleep on");
    disabled = false;
    platform::Window::AllowScreenSaver(true);
}
