// The page's entry until the game's window runner runs in the browser.
#include "platform/webdemo.h"

int main() {
    return tira::web::RunDemoPage();
}
