/*
 * Bridges the converter and CPython: it reads a str document as UTF-8, turns conversion and file
 * failures into Python exceptions, and fills a new bytes object with a finished PDF.
 * DocumentText::read must succeed before view() means anything. Its view points into the str
 * itself or into a bytes copy the object owns. Each raising helper returns NULL so a caller can
 * return it at once. When building the message text itself fails, the exception from that failure
 * is the one left set.
 */
#include "python_support.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#if defined(Py_LIMITED_API) && Py_LIMITED_API + 0 < 0x030A0000
// Declared for the stable ABI from 3.10 on; called only there.
extern "C" PyAPI_FUNC(const char*) PyUnicode_AsUTF8AndSize(PyObject* text, Py_ssize_t* size);
#endif

namespace lorp::python {

namespace {

// The UTF-8 of an ASCII str is its own storage, which
// PyUnicode_AsUTF8AndSize hands out without copying. The stable ABI has the
// function from 3.10 on; older interpreters encode a copy.
bool reads_ascii_in_place() {
    // Parsed once per process from the leading "major.minor" of the version string: "3.12.1 ..."
    // gives 3 and 12, so the str is read in place, while "3.9.18 ..." gives false.
    static const bool in_place = [] {
        const char* version = Py_GetVersion();
        int major = 0;
        int minor = 0;
        return std::sscanf(version, "%d.%d", &major, &minor) == 2 &&
               (major > 3 || (major == 3 && minor >= 10));
    }();
    return in_place;
}

void raise_with_text(PyObject* type, PyObject* message) {
    // When the message could not be made, the exception its decoding set is left in place, so the
    // caller still returns NULL with an error set.
    if (message != nullptr) {
        PyErr_SetObject(type, message);
    }
}

}  // namespace

void raise_wrong_type(const char* function, const char* parameter, const char* expected,
                      PyObject* value) {
    Ref name = type_name(value);
    // Without a name, the exception from the attribute lookup stays set; %U formats the name as a
    // str object.
    if (name) {
        PyErr_Format(PyExc_TypeError, "%s() argument '%s' must be %s, not %U", function, parameter,
                     expected, name.get());
    }
}

bool DocumentText::read(PyObject* text) {
    if (reads_ascii_in_place()) {
        // A failing call leaves its exception set and makes read fail.
        Ref ascii(PyObject_CallMethod(text, "isascii", nullptr));
        if (!ascii) {
            return false;
        }
        // isascii answers a bool, and Py_True is the one true object, so comparing identity is
        // enough.
        if (ascii.get() == Py_True) {
            Py_ssize_t size = 0;
            // For an ASCII str this is the str's own storage, so encoded_ stays empty and the view
            // lasts as long as the str.
            const char* data = PyUnicode_AsUTF8AndSize(text, &size);
            if (data == nullptr) {
                return false;
            }
            view_ = {data, static_cast<std::size_t>(size)};
            return true;
        }
    }
    // Reached for a non-ASCII str or an older interpreter; assigning drops any bytes a previous
    // read kept.
    encoded_ = Ref(PyUnicode_AsUTF8String(text));
    if (!encoded_) {
        return false;
    }
    view_ = bytes_view(encoded_.get());
    return true;
}

Ref path_bytes(PyObject* text) {
    return Ref(PyUnicode_EncodeFSDefault(text));
}

std::string_view bytes_view(PyObject* bytes) {
    char* data = nullptr;
    Py_ssize_t size = 0;
    PyBytes_AsStringAndSize(bytes, &data, &size);
    return {data, static_cast<std::size_t>(size)};
}

Ref type_name(PyObject* object) {
    return Ref(PyObject_GetAttrString(reinterpret_cast<PyObject*>(Py_TYPE(object)), "__name__"));
}

PyObject* raise_utf8(PyObject* type, std::string_view message) {
    // With "replace", invalid UTF-8 becomes U+FFFD, so decoding fails only when memory runs out.
    Ref text(
        PyUnicode_DecodeUTF8(message.data(), static_cast<Py_ssize_t>(message.size()), "replace"));
    raise_with_text(type, text.get());
    return nullptr;
}

// The message may quote document text; it is UTF-8 but never made to fail here.
PyObject* raise_conversion_error(const ConversionError& error) {
    return raise_utf8(PyExc_RuntimeError, display(error));
}

PyObject* raise_file_error(const std::string& message) {
    Ref text(
        PyUnicode_DecodeFSDefaultAndSize(message.data(), static_cast<Py_ssize_t>(message.size())));
    raise_with_text(PyExc_OSError, text.get());
    return nullptr;
}

PyObject* new_str(std::string_view utf8) {
    return PyUnicode_DecodeUTF8(utf8.data(), static_cast<Py_ssize_t>(utf8.size()), nullptr);
}

PyObject* new_pdf_bytes(SizedPdf&& pdf, LockWhileWriting lock) {
    // A NULL source gives a bytes object of exactly pdf.size() bytes with unset contents, for
    // write_to to fill.
    Ref bytes(PyBytes_FromStringAndSize(nullptr, static_cast<Py_ssize_t>(pdf.size())));
    if (!bytes) {
        return nullptr;
    }
    const std::span<char> storage(PyBytes_AsString(bytes.get()), pdf.size());
    Status written = ok_status();
    if (lock == LockWhileWriting::Released) {
        // The guard takes the lock back when it is destroyed, before the result is looked at or
        // any Python call is made.
        const InterpreterLockReleased released;
        written = std::move(pdf).write_to(storage);
    } else {
        written = std::move(pdf).write_to(storage);
    }
    // On failure the unfinished bytes object is freed with its Ref.
    if (!written.ok()) {
        return raise_conversion_error(written.error());
    }
    // The caller receives the new reference.
    return bytes.release();
}

}  // namespace lorp::python
