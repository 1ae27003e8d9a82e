// The `lorp` extension module: the converter operations published to Python
// through the stable ABI. Two heap types kept in the module's state:
// LorpConverter, and beside it Formatter (formatter_type.cpp); multi-phase
// initialisation, so every module object is independent.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <array>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "convert/conversion.h"
#include "convert/convert_file.h"
#include "convert/converter.h"
#include "convert/output_format.h"
#include "convert/validation.h"
#include "convert/version.h"
#include "docstrings.h"
#include "formatter_type.h"
#include "python_support.h"

namespace {

namespace docs = lorp::python::docs;

// ---- object handling -------------------------------------------------------

using lorp::python::bytes_view;
using lorp::python::c_function;
using lorp::python::DocumentText;
using lorp::python::kArguments;
using lorp::python::LockWhileWriting;
using lorp::python::new_pdf_bytes;
using lorp::python::new_str;
using lorp::python::parse_arguments;
using lorp::python::path_bytes;
using lorp::python::raise_conversion_error;
using lorp::python::raise_file_error;
using lorp::python::raise_wrong_type;
using lorp::python::Ref;
using lorp::python::type_name;

// The required str parameters of `function`, given positionally or by
// keyword. A value that is not a str gets a TypeError naming its parameter,
// since the argument parser itself would only say "argument 1".
template <std::size_t N>
bool parse_str_arguments(PyObject* args, PyObject* kwargs, const char* function,
                         const std::array<const char*, N>& names,
                         std::array<PyObject*, N>& values) {
    // Type checks run only after the parser has filled every slot; a false return from the parser
    // is passed straight on.
    if (!parse_arguments<N>(args, kwargs, function, names, values)) {
        return false;
    }
    // Values are checked in parameter order, so only the first non-str one is named: for
    // convert_file("a", 3) the TypeError names output_path.
    for (std::size_t i = 0; i < N; ++i) {
        if (!PyUnicode_Check(values[i])) {
            raise_wrong_type(function, names[i], "str", values[i]);
            return false;
        }
    }
    return true;
}

// ---- the operations --------------------------------------------------------

// convert_to_pdf, convert_to_svg and convert_to_text, as module functions and
// as methods alike: PDF comes back as bytes, the others as str.
PyObject* convert(lorp::OutputFormat format, const char* function, PyObject* args,
                  PyObject* kwargs) {
    std::array<PyObject*, 1> fo_xml{};
    if (!parse_str_arguments<1>(args, kwargs, function, {"fo_xml"}, fo_xml)) {
        return nullptr;
    }
    // view() is used only after read() has succeeded on the given str.
    DocumentText document;
    if (!document.read(fo_xml[0])) {
        return nullptr;
    }
    // PDF has its own path, through convert_to_sized_pdf, and comes back as bytes. SVG and Text
    // both fall through to the shared lorp::convert below and come back as str.
    if (format == lorp::OutputFormat::Pdf) {
        lorp::Result<lorp::SizedPdf> pdf = lorp::convert_to_sized_pdf(document.view());
        if (!pdf.ok()) {
            return raise_conversion_error(pdf.error());
        }
        return new_pdf_bytes(std::move(pdf.value()), LockWhileWriting::Held);
    }
    lorp::Result<std::string> output = lorp::convert(document.view(), format);
    if (!output.ok()) {
        return raise_conversion_error(output.error());
    }
    return new_str(output.value());
}

// Shared by the module's version() and LorpConverter.version(), so both report the same text.
PyObject* version_text() {
    return new_str(lorp::version());
}

// The module publishes only PDF and SVG conversion; convert_to_text exists only as a LorpConverter
// method.
PyObject* module_convert_to_pdf(PyObject*, PyObject* args, PyObject* kwargs) {
    return convert(lorp::OutputFormat::Pdf, "convert_to_pdf", args, kwargs);
}

PyObject* module_convert_to_svg(PyObject*, PyObject* args, PyObject* kwargs) {
    return convert(lorp::OutputFormat::Svg, "convert_to_svg", args, kwargs);
}

PyObject* module_version(PyObject*, PyObject*) {
    return version_text();
}

// ---- LorpConverter ---------------------------------------------------------

struct ConverterObject {
    // The converter is stored inline after the object header. The raw memory from tp_alloc gets no
    // C++ constructor, so converter_new constructs it in place and converter_dealloc destroys it.
    PyObject_HEAD lorp::LorpConverter converter;
};

// The cast holds only for objects of the LorpConverter type, and the functions using it are bound
// only to that type.
lorp::LorpConverter& converter_of(PyObject* self) {
    return reinterpret_cast<ConverterObject*>(self)->converter;
}

// The only construction: no arguments at all, verbose false. There is no
// __init__ of its own.
PyObject* converter_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    // Any positional argument is refused: LorpConverter(1) raises "takes no arguments (1 given)".
    if (PyTuple_Size(args) != 0) {
        PyErr_Format(PyExc_TypeError, "LorpConverter() takes no arguments (%zd given)",
                     PyTuple_Size(args));
        return nullptr;
    }
    // kwargs is null when no keywords are passed. Only the first key is reported, so
    // LorpConverter(verbose=True) raises "unexpected keyword argument 'verbose'".
    if (kwargs != nullptr && PyDict_Size(kwargs) != 0) {
        PyObject* key = nullptr;
        PyObject* value = nullptr;
        Py_ssize_t position = 0;
        PyDict_Next(kwargs, &position, &key, &value);
        PyErr_Format(PyExc_TypeError, "LorpConverter() got an unexpected keyword argument '%S'",
                     key);
        return nullptr;
    }
    // Under the stable ABI the allocator is fetched through PyType_GetSlot rather than read from
    // the type struct.
    auto alloc = reinterpret_cast<allocfunc>(PyType_GetSlot(type, Py_tp_alloc));
    PyObject* self = alloc(type, 0);
    if (self == nullptr) {
        return nullptr;
    }
    new (&converter_of(self)) lorp::LorpConverter();
    return self;
}

void converter_dealloc(PyObject* self) {
    // The type is read before freeing, because self must not be touched once its memory is
    // released.
    PyTypeObject* type = Py_TYPE(self);
    // The destructor must run before the memory is freed, or the member's resources would outlive
    // the object.
    converter_of(self).~LorpConverter();
    auto free_object = reinterpret_cast<freefunc>(PyType_GetSlot(type, Py_tp_free));
    free_object(self);
    // Instances of a heap type hold a reference to it.
    Py_DECREF(type);
}

PyObject* converter_repr(PyObject* self) {
    return new_str(converter_of(self).representation());
}

PyObject* converter_get_verbose(PyObject* self, void*) {
    return PyBool_FromLong(converter_of(self).verbose() ? 1 : 0);
}

// A null value means `del obj.verbose`, which is refused.
int converter_set_verbose(PyObject* self, PyObject* value, void*) {
    if (value == nullptr) {
        PyErr_SetString(PyExc_AttributeError, "can't delete attribute");
        return -1;
    }
    // Only a real bool is accepted: `c.verbose = 1` raises "must be bool, not int". If type_name
    // fails, -1 is returned without this message.
    if (!PyBool_Check(value)) {
        Ref name = type_name(value);
        if (name) {
            PyErr_Format(PyExc_TypeError, "attribute 'verbose' must be bool, not %U", name.get());
        }
        return -1;
    }
    // True and False are singletons, so an identity comparison decides the value.
    converter_of(self).set_verbose(value == Py_True);
    return 0;
}

// These three conversion methods ignore self, so they behave exactly like the module functions and
// never read the converter's state.
PyObject* converter_convert_to_pdf(PyObject*, PyObject* args, PyObject* kwargs) {
    return convert(lorp::OutputFormat::Pdf, "convert_to_pdf", args, kwargs);
}

PyObject* converter_convert_to_svg(PyObject*, PyObject* args, PyObject* kwargs) {
    return convert(lorp::OutputFormat::Svg, "convert_to_svg", args, kwargs);
}

PyObject* converter_convert_to_text(PyObject*, PyObject* args, PyObject* kwargs) {
    return convert(lorp::OutputFormat::Text, "convert_to_text", args, kwargs);
}

PyObject* converter_convert_file(PyObject* self, PyObject* args, PyObject* kwargs) {
    std::array<PyObject*, 2> paths{};
    if (!parse_str_arguments<2>(args, kwargs, "convert_file", {"input_path", "output_path"},
                                paths)) {
        return nullptr;
    }
    // If the first path fails to convert, the second is never attempted; each Ref is released on
    // every return path.
    Ref input = path_bytes(paths[0]);
    if (!input) {
        return nullptr;
    }
    Ref output = path_bytes(paths[1]);
    if (!output) {
        return nullptr;
    }
    // An empty optional means success and returns None. Otherwise the error variant splits: a
    // ConversionError is raised as a conversion error, and anything else as a file error built
    // from its display text.
    std::optional<lorp::ConvertFileError> error =
        converter_of(self).convert_file(bytes_view(input.get()), bytes_view(output.get()));
    if (!error) {
        Py_RETURN_NONE;
    }
    if (const auto* conversion = std::get_if<lorp::ConversionError>(&*error)) {
        return raise_conversion_error(*conversion);
    }
    return raise_file_error(lorp::display(*error));
}

PyObject* converter_validate(PyObject* self, PyObject* args, PyObject* kwargs) {
    std::array<PyObject*, 1> fo_xml{};
    if (!parse_str_arguments<1>(args, kwargs, "validate", {"fo_xml"}, fo_xml)) {
        return nullptr;
    }
    DocumentText document;
    if (!document.read(fo_xml[0])) {
        return nullptr;
    }
    // The result is a 3-tuple (valid, node count, error text or None).
    const lorp::ValidationResult result = converter_of(self).validate(document.view());
    Ref valid(PyBool_FromLong(result.valid ? 1 : 0));
    Ref nodes(PyLong_FromSize_t(result.nodes));
    // Py_None gets its own reference so both branches hand Ref a new reference to own.
    Ref error(result.error ? new_str(*result.error) : (Py_INCREF(Py_None), Py_None));
    if (!nodes || !error) {
        return nullptr;
    }
    // PyTuple_Pack takes its own references, so the Refs may drop theirs on return.
    return PyTuple_Pack(3, valid.get(), nodes.get(), error.get());
}

PyObject* converter_version(PyObject*, PyObject*) {
    return version_text();
}

// ---- tables ----------------------------------------------------------------

// In the order they are published; the zero-filled entry is the sentinel
// CPython expects.
PyMethodDef module_functions[] = {
    {"convert_to_pdf", c_function(module_convert_to_pdf), kArguments,
     docs::kModuleConvertToPdf.data()},
    {"convert_to_svg", c_function(module_convert_to_svg), kArguments,
     docs::kModuleConvertToSvg.data()},
    {"version", c_function(module_version), METH_NOARGS, docs::kModuleVersion.data()},
    {nullptr, nullptr, 0, nullptr},
};

// The version entry takes no arguments, and every other entry takes positional or keyword
// arguments through kArguments. The zero-filled entry ends the table.
PyMethodDef converter_methods[] = {
    {"convert_to_pdf", c_function(converter_convert_to_pdf), kArguments,
     docs::kConvertToPdf.data()},
    {"convert_to_svg", c_function(converter_convert_to_svg), kArguments,
     docs::kConvertToSvg.data()},
    {"convert_to_text", c_function(converter_convert_to_text), kArguments,
     docs::kConvertToText.data()},
    {"convert_file", c_function(converter_convert_file), kArguments, docs::kConvertFile.data()},
    {"validate", c_function(converter_validate), kArguments, docs::kValidate.data()},
    {"version", c_function(converter_version), METH_NOARGS, docs::kConverterVersion.data()},
    {nullptr, nullptr, 0, nullptr},
};

// The only attribute, with a getter and a setter; the null entry ends the table.
PyGetSetDef converter_getset[] = {
    {"verbose", converter_get_verbose, converter_set_verbose, docs::kVerbose, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyType_Spec& converter_spec() {
    // The slots are static because PyType_FromModuleAndSpec reads them again at each module
    // execution.
    static PyType_Slot slots[] = {
        {Py_tp_doc, const_cast<char*>(docs::kConverter)},
        {Py_tp_new, reinterpret_cast<void*>(converter_new)},
        {Py_tp_dealloc, reinterpret_cast<void*>(converter_dealloc)},
        {Py_tp_repr, reinterpret_cast<void*>(converter_repr)},
        {Py_tp_methods, converter_methods},
        {Py_tp_getset, converter_getset},
        {0, nullptr},
    };
    // The flags lack Py_TPFLAGS_BASETYPE, so the type cannot be subclassed from Python, and lack
    // GC support, so instances are not tracked by the collector.
    static PyType_Spec spec = {"lorp.LorpConverter", static_cast<int>(sizeof(ConverterObject)), 0,
                               Py_TPFLAGS_DEFAULT, slots};
    return spec;
}

// ---- the module ------------------------------------------------------------

struct ModuleState {
    // Both are owned references, visited in module_traverse and released in module_clear.
    PyObject* converter_type;
    PyObject* formatter_type;
};

// The state may be null, which is why traverse and clear test it before use.
ModuleState* state_of(PyObject* module) {
    return static_cast<ModuleState*>(PyModule_GetState(module));
}

// Appends `name` to the module's __all__, creating the list on first use.
int publish(PyObject* module, const char* name) {
    PyObject* dict = PyModule_GetDict(module);              // borrowed
    // Both absence and a lookup error give null here. The first call creates the list, and after
    // module_exec it reads ["LorpConverter", "convert_to_pdf", "convert_to_svg", "version"].
    PyObject* all = PyDict_GetItemString(dict, "__all__");  // borrowed
    if (all == nullptr) {
        Ref list(PyList_New(0));
        if (!list || PyDict_SetItemString(dict, "__all__", list.get()) < 0) {
            return -1;
        }
        all = list.get();  // the module's dict keeps it alive
    }
    Ref text(PyUnicode_FromString(name));
    if (!text) {
        return -1;
    }
    return PyList_Append(all, text.get());
}

// The order is fixed: the converter type, then the functions in table order, then Formatter. A -1
// return leaves any state already set for module_clear to release.
int module_exec(PyObject* module) {
    ModuleState* state = state_of(module);
    // Creating the type from this module ties it to this module object, so each module object gets
    // its own type.
    state->converter_type = PyType_FromModuleAndSpec(module, &converter_spec(), nullptr);
    if (state->converter_type == nullptr) {
        return -1;
    }
    if (PyModule_AddType(module, reinterpret_cast<PyTypeObject*>(state->converter_type)) < 0 ||
        publish(module, "LorpConverter") < 0) {
        return -1;
    }
    PyMethodDef* functions = module_functions;
    if (PyModule_AddFunctions(module, functions) < 0) {
        return -1;
    }
    // The walk stops at the sentinel's null name, publishing names in table order.
    for (PyMethodDef* function = functions; function->ml_name != nullptr; ++function) {
        if (publish(module, function->ml_name) < 0) {
            return -1;
        }
    }
    // Formatter comes after the published names, outside __all__.
    state->formatter_type =
        PyType_FromModuleAndSpec(module, &lorp::python::formatter_spec(), nullptr);
    // PyModule_AddType takes its own reference, so the state keeps an independent one.
    if (state->formatter_type == nullptr ||
        PyModule_AddType(module, reinterpret_cast<PyTypeObject*>(state->formatter_type)) < 0) {
        return -1;
    }
    return 0;
}

// Heap types made from a module hold a reference back to it, so visiting them lets the collector
// see and break that cycle.
int module_traverse(PyObject* module, visitproc visit, void* arg) {
    if (ModuleState* state = state_of(module)) {
        Py_VISIT(state->converter_type);
        Py_VISIT(state->formatter_type);
    }
    return 0;
}

// Py_CLEAR nulls each pointer, so running clear and then free releases nothing twice.
int module_clear(PyObject* module) {
    if (ModuleState* state = state_of(module)) {
        Py_CLEAR(state->converter_type);
        Py_CLEAR(state->formatter_type);
    }
    return 0;
}

void module_free(void* module) {
    module_clear(static_cast<PyObject*>(module));
}

PyModuleDef_Slot module_slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(module_exec)},
    {0, nullptr},
};

// m_methods is null because module_exec adds the functions itself, so it can publish them into
// __all__ in order; m_size sizes ModuleState.
PyModuleDef module_definition = {
    PyModuleDef_HEAD_INIT,
    "lorp",
    docs::kModule,
    static_cast<Py_ssize_t>(sizeof(ModuleState)),
    nullptr,
    module_slots,
    module_traverse,
    module_clear,
    module_free,
};

}  // namespace

// Multi-phase initialisation: this returns only the definition, and Python then creates the module
// and runs module_exec on it.
PyMODINIT_FUNC PyInit_lorp(void) {
    return PyModuleDef_Init(&module_definition);
}
