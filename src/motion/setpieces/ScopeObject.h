#pragma once

// The scope parts that the effect dispatcher switches on by name.
enum class ScopeObject { None = 0, ScopeOpen = 1, ScopeClose = 2, VibeImageLoop = 3 };
