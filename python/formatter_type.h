#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>

namespace lorp::python {

// The type description (PyType_Spec) of lorp.Formatter: the formatter with a choice of layout
// engine, its options fixed when it is made.
PyType_Spec& formatter_spec();

}  // namespace lorp::python
