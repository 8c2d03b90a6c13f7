#pragma once

// The menu host lives in src/menus/host; this name is kept for the code that still includes it.
#include "menus/host/MenuManager.h"
