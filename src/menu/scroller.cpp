// Placeholders until the behaviour lands.
#include "menu/scroller.h"

namespace tira {

void Scroller::Start() {}
void Scroller::Update() {}

}  // namespace tira
