// Compiled with the game's include roots: it sees its subsystems and the platform, and
// neither the scenes that wire it nor the command line.
#if !__has_include("level/canvas_game_manager.h") || !__has_include("platform/core/engine.h")
#error "the probe is broken: the game cannot see itself or the platform"
#endif
#if __has_include("scenes/runtime.h") || __has_include("runtime.h")
#error "the game can see the scenes"
#endif
#if __has_include("app/cli.h") || __has_include("cli.h")
#error "the game can see the command line"
#endif
