// Compiled with the platform's include root: it sees itself and no file of the game.
#if !__has_include("core/engine.h")
#error "the probe is broken: the platform cannot see its own headers"
#endif
#if __has_include("platform/core/engine.h") || __has_include("content/records.h")
#error "the platform can see the game"
#endif
#if __has_include("level/canvas_game_manager.h") || __has_include("menu/level_manager.h")
#error "the platform can see the game"
#endif
#if __has_include("scenes/runtime.h") || __has_include("app/cli.h")
#error "the platform can see the scenes or the command line"
#endif
