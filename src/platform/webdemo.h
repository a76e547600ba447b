// A small page that proves the browser build end to end before the game's scenes run there:
// the frame loop, touch and mouse reaching the engine's input, drawing, text, pictures,
// sound, physics and a file in the data folder that survives a reload.
#pragma once

namespace tira::web {

// Runs the demo page; in the browser it does not return.
int RunDemoPage();

}  // namespace tira::web
