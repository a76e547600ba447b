// Compiled with the scenes' include roots: they see the whole game and not the command line.
#if !__has_include("level/canvas_game_manager.h") || !__has_include("platform/core/engine.h")
#error "the probe is broken: the scenes cannot see the game"
#endif
#if __has_include("app/cli.h") || __has_include("cli.h") || __has_include("scenes/runtime.h")
#error "the scenes can see the command line"
#endif
