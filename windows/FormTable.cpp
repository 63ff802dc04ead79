#include "FormTable.h"

#include "Form1.h"
#include "Form2.h"
#include "Form3.h"
#include "Form4.h"

namespace discmenu {

const DescriptionTable& formDescriptions() {
    static const DescriptionTable table{&form1::description, &form2::description,
                                        &form3::description, &form4::description};
    return table;
}

}  // namespace discmenu
