#pragma once

// Start-up hooks of the platform. On a phone the native plug-in initialises itself here; the
// desktop needs nothing (the folders are made when the first file is written).
class AppNativeSystem {
public:
    static void AppNativeSystemInit();
    // The desktop learns about the network from the requests themselves, so it reports online.
    static bool AppNativeSystemIsOnline();
};
