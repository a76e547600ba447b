// The on-screen ability button of a bird.
#pragma once

#include <string>

namespace tira {

class Ball;
class Button;
class GameObject;

// Makes `ball`'s ability button on a screen canvas and wires it to Ball::Habilidades. It sits
// in the bottom-right corner, where the right thumb rests on a phone held sideways and well
// away from the slingshot on the left, and is large enough for a fingertip (150 UI units at
// a 720-high reference). It starts hidden and unusable; the flight shows it. Make the
// buttons in the order the birds fly (the last bird's first), so that the newer bird's
// button lies on top while the two overlap for the half second after a launch.
Button* CrearBotonHabilidad(GameObject& canvas, Ball& ball, const std::string& face);

}  // namespace tira
