/*
 * Gives a procedure its window's multimedia control, throwing RuntimeError where the window has
 * none.
 */
#include "app/FormContext.h"

namespace discmenu {

MultimediaControl& FormContext::MMControl1() {
    if (m_mmControl == nullptr) {
        throw RuntimeError(ErrorNumber::InternalError, "use the multimedia control",
                           "", "this window has no MMControl1");
    }
    return *m_mmControl;
}

}  // namespace discmenu
