#pragma once

// Registers the online services with the main window: the news and version timers, the message
// banner and the web login texts' action (aWebSzoveg).
void OnlineTelepit();
