#include "Sound.h"

#include "Application.h"

namespace platform {

bool sndPlaySound(const char* fileName, unsigned) {
  application().services().sound.play(fileName);
  return true;
}

}  // namespace platform
