#include "Dialogs.h"

#include "Application.h"

namespace platform {

void ShowMessage(const AnsiString& text) {
  application().services().responder.showMessage(application().title(), text);
}

}  // namespace platform
