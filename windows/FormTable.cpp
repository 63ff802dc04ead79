/*
 * Gathers the four windows' descriptions by address into one table, built on the first call and
 * shared by later callers.
 */
#include "windows/FormTable.h"

#include "windows/Form1.h"
#include "windows/Form2.h"
#include "windows/Form3.h"
#include "windows/Form4.h"

namespace discmenu {

const DescriptionTable& formDescriptions() {
    static const DescriptionTable table{&form1::description, &form2::description,
                                        &form3::description, &form4::description};
    return table;
}

}  // namespace discmenu
