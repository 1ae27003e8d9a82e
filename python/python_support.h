#pragma once

// The pieces of CPython glue the module's types share: reference ownership,
// byte views, the exceptions a failed conversion raises, and strings made
// from UTF-8.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "error/conversion_error.h"
#include "render/pdf/pdf_writer.h"

namespace lorp::python {

// Owns one reference; the API calls below hand out new references or NULL.
class Ref {
public:
    explicit Ref(PyObject* object = nullptr) : object_(object) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    Ref(Ref&& other) noexcept : object_(other.release()) {}
    Ref& operator=(Ref&& other) noexcept {
        PyObject* old = object_;
        object_ = other.release();
        Py_XDECREF(old);
        return *this;
    }
    ~Ref() { Py_XDECREF(object_); }
    PyObject* get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    PyObject* release() {
        PyObject* object = object_;
        object_ = nullptr;
        return object;
    }

private:
    PyObject* object_;
};

// The required parameters of `function`, given positionally or by keyword,
// as objects. Missing, surplus and unknown arguments get the argument
// parser's TypeError.
template <std::size_t N>
bool parse_arguments(PyObject* args, PyObject* kwargs, const char* function,
                     const std::array<const char*, N>& names, std::array<PyObject*, N>& values) {
    static_assert(N == 1 || N == 2);
    std::string format(N, 'O');
    format += ':';
    format += function;
    std::array<char*, N + 1> keywords{};
    for (std::size_t i = 0; i < N; ++i) {
        keywords[i] = const_cast<char*>(names[i]);
    }
    if constexpr (N == 1) {
        return PyArg_ParseTupleAndKeywords(args, kwargs, format.c_str(), keywords.data(),
                                           &values[0]) != 0;
    } else {
        return PyArg_ParseTupleAndKeywords(args, kwargs, format.c_str(), keywords.data(),
                                           &values[0], &values[1]) != 0;
    }
}

// TypeError "{function}() argument '{parameter}' must be {expected}, not
// {type name}".
void raise_wrong_type(const char* function, const char* parameter, const char* expected,
                      PyObject* value);

// The UTF-8 text of a str document, valid while the str and this live. An
// ASCII str is read where it lies, so a large document is not held twice;
// any other is encoded into a bytes object of this one's, because the UTF-8
// form CPython would otherwise keep inside the str lasts as long as the str.
class DocumentText {
public:
    // False with UnicodeEncodeError set for a str holding lone surrogates,
    // which is no Unicode text.
    bool read(PyObject* text);
    std::string_view view() const { return view_; }

private:
    Ref encoded_;
    std::string_view view_;
};

// A path as the file system wants it: the file-system encoding with
// surrogateescape, so names that os.listdir gives back as str still open.
Ref path_bytes(PyObject* text);

// The bytes of a bytes object, valid while it lives.
std::string_view bytes_view(PyObject* bytes);

// type(object).__name__, for messages; the type's fields are not part of the
// stable ABI.
Ref type_name(PyObject* object);

// A ConversionError becomes RuntimeError with its message as the one
// argument. Returns NULL, for returning straight on.
PyObject* raise_conversion_error(const ConversionError& error);

// File failures become OSError (IOError); their message holds the path bytes
// as the file system encoding made them, so it is decoded the same way to
// give back the path. Returns NULL.
PyObject* raise_file_error(const std::string& message);

// `type` raised with UTF-8 text, undecodable bytes replaced. Returns NULL.
PyObject* raise_utf8(PyObject* type, std::string_view message);

PyObject* new_str(std::string_view utf8);

// Lets other threads run while the conversion works on its own copies.
class InterpreterLockReleased {
public:
    InterpreterLockReleased() : state_(PyEval_SaveThread()) {}
    InterpreterLockReleased(const InterpreterLockReleased&) = delete;
    InterpreterLockReleased& operator=(const InterpreterLockReleased&) = delete;
    ~InterpreterLockReleased() { PyEval_RestoreThread(state_); }

private:
    PyThreadState* state_;
};

enum class LockWhileWriting { Held, Released };

// A bytes object made at the file's size with no contents, which the writer
// then fills in place, so the file exists nowhere else. No other thread can
// see the new object, so it may be filled with the interpreter lock
// released. NULL with an exception set when the writing fails.
PyObject* new_pdf_bytes(SizedPdf&& pdf, LockWhileWriting lock);

// A C function of any of CPython's calling conventions, as a method table
// takes it.
template <class Function>
PyCFunction c_function(Function function) {
    return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function));
}

constexpr int kArguments = METH_VARARGS | METH_KEYWORDS;

}  // namespace lorp::python
