// lorp.Formatter: formats documents with the options it was made with. The
// options are checked once, when it is made; each call copies the document
// and formats it with the interpreter lock released.
#include "formatter_type.h"

#include <array>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "convert/document_decoding.h"
#include "convert/file_access.h"
#include "convert/formatter.h"
#include "convert/formatter_document.h"
#include "convert/output_format.h"
#include "docstrings.h"
#include "fonts/family_name.h"
#include "fonts/font_sources.h"
#include "python_support.h"

namespace lorp::python {

namespace {

// The instance layout: the object header, then FormatterOptions, which formatter_new constructs in
// place and formatter_dealloc destroys by hand, since Python's allocator runs no C++ constructor
// or destructor.
struct FormatterObject {
    PyObject_HEAD FormatterOptions options;
};

// The cast holds because the methods and slots of this type receive only instances of it.
const FormatterOptions& options_of(PyObject* self) {
    return reinterpret_cast<FormatterObject*>(self)->options;
}

// ---- options -----------------------------------------------------------------

constexpr const char kNew[] = "Formatter";

// An absent argument keeps the engine FormatterOptions starts with; only the exact, case-sensitive
// strings 'paged' and 'simple' are accepted.
bool read_layout(PyObject* value, FormatterOptions& options) {
    if (value == nullptr) {
        return true;
    }
    if (!PyUnicode_Check(value)) {
        raise_wrong_type(kNew, "layout", "str", value);
        return false;
    }
    if (PyUnicode_CompareWithASCIIString(value, "paged") == 0) {
        options.engine = LayoutEngine::Paged;
    } else if (PyUnicode_CompareWithASCIIString(value, "simple") == 0) {
        options.engine = LayoutEngine::Simple;
    } else {
        PyErr_Format(PyExc_ValueError,
                     "Formatter() argument 'layout' must be 'paged' or 'simple', not %R", value);
        return false;
    }
    return true;
}

// A path given as str, bytes or os.PathLike, as bytes for the file system; NULL
// with TypeError naming `parameter` for anything else.
Ref fs_path_bytes(const char* function, const char* parameter, PyObject* value) {
    // PyOS_FSPath yields str or bytes for str, bytes or an object with __fspath__, and raises
    // TypeError otherwise; only that TypeError is replaced by one naming the parameter, and other
    // errors pass through as raised.
    Ref path(PyOS_FSPath(value));
    if (!path) {
        if (PyErr_ExceptionMatches(PyExc_TypeError)) {
            PyErr_Clear();
            raise_wrong_type(function, parameter, "str, bytes or os.PathLike", value);
        }
        return Ref();
    }
    // Bytes are used as given; str goes through path_bytes.
    if (PyBytes_Check(path.get())) {
        return path;
    }
    return path_bytes(path.get());
}

// Absent or None leaves base_dir empty.
bool read_base_dir(PyObject* value, FormatterOptions& options) {
    if (value == nullptr || value == Py_None) {
        return true;
    }
    Ref path = fs_path_bytes(kNew, "base_dir", value);
    if (!path) {
        return false;
    }
    const std::string_view bytes = bytes_view(path.get());
    // Empty, then NUL, then folder: a NUL would cut the path short at the C-string calls of the
    // file system, so it is refused before is_directory sees it.
    if (bytes.empty()) {
        PyErr_SetString(PyExc_ValueError, "Formatter() argument 'base_dir' must not be empty");
        return false;
    }
    if (bytes.find('\0') != std::string_view::npos) {
        PyErr_SetString(PyExc_ValueError,
                        "Formatter() argument 'base_dir' must not contain a NUL character");
        return false;
    }
    if (!is_directory(bytes)) {
        PyErr_Format(PyExc_ValueError, "Formatter() argument 'base_dir' is not a folder: %R",
                     value);
        return false;
    }
    // Kept as the file system bytes, which formatter_repr decodes back for display.
    options.base_dir = bytes;
    return true;
}

// bool is a subclass of int in Python, so without the first test True would be read as one page.
bool read_max_pages(PyObject* value, FormatterOptions& options) {
    if (value == nullptr || value == Py_None) {
        return true;
    }
    if (PyBool_Check(value) || !PyLong_Check(value)) {
        raise_wrong_type(kNew, "max_pages", "int or None", value);
        return false;
    }
    int overflow = 0;
    // On overflow the call sets `overflow` to +1 or -1 and returns -1 without raising.
    const long long pages = PyLong_AsLongLongAndOverflow(value, &overflow);
    // -1 means failure only when an exception is set; a real -1 argument, or an overflow, raises
    // nothing and falls through to the range checks.
    if (pages == -1 && PyErr_Occurred()) {
        return false;
    }
    // 4294967295, the largest uint32, so the cast below cannot wrap.
    constexpr long long kMost = std::numeric_limits<std::uint32_t>::max();
    // Worked cases: 0 or -1 fail here with "at least 1", as does -10**30 through a negative
    // overflow; 2**40 fits in long long but exceeds kMost and fails below.
    if (overflow < 0 || (overflow == 0 && pages < 1)) {
        PyErr_Format(PyExc_ValueError,
                     "Formatter() argument 'max_pages' must be at least 1, not %R", value);
        return false;
    }
    if (overflow > 0 || pages > kMost) {
        PyErr_Format(PyExc_ValueError,
                     "Formatter() argument 'max_pages' must be at most %lld, not %R", kMost, value);
        return false;
    }
    // Reached only with 1 <= pages <= kMost, so the value is kept exactly.
    options.max_pages = static_cast<std::uint32_t>(pages);
    return true;
}

// ---- fonts -------------------------------------------------------------------

// Raises the error of a font file or folder that cannot serve: OSError (with
// errno and the name as given) when it cannot be read, ValueError naming it
// otherwise.
void raise_font_source_error(const FontSourceError& error, const char* what, PyObject* given) {
    // Unusable files get a ValueError carrying the source's message; anything else becomes an
    // OSError built from errno, a reason and the path as given.
    if (error.kind == FontSourceFailure::Unusable) {
        raise_utf8(PyExc_ValueError, error.message);
        return;
    }
    // If the reason cannot be made, its own error is already set and is what the caller sees.
    Ref reason(PyUnicode_FromFormat("Cannot read %s", what));
    if (!reason) {
        return;
    }
    // Calling OSError with (errno, reason, filename) fills its errno, strerror and filename
    // attributes.
    Ref exception(
        PyObject_CallFunction(PyExc_OSError, "iOO", error.system_error, reason.get(), given));
    if (exception) {
        // Raised with the made object's own type, because OSError(errno, ...) may return a
        // subclass chosen by errno, such as FileNotFoundError.
        PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(exception.get())), exception.get());
    }
}

// A key a fonts mapping may use for a face, with the weight and style that face is registered
// under.
struct FaceKey {
    const char* name;
    FontWeight weight;
    FontStyle style;
};
// The first entry, 'normal', is also the face a family given as one file serves.
constexpr std::array<FaceKey, 4> kFaceKeys{{
    {"normal", kNormalWeight, FontStyle::Normal},
    {"bold", kBoldWeight, FontStyle::Normal},
    {"italic", kNormalWeight, FontStyle::Italic},
    {"bold-italic", kBoldWeight, FontStyle::Italic},
}};

// A path given as str, bytes or os.PathLike, as bytes, to a font file.
bool add_font_file(FontSources& sources, std::string_view family, const FaceKey& face,
                   PyObject* file) {
    // Errors name the 'fonts' argument, whichever face the file was given for.
    Ref path = fs_path_bytes(kNew, "fonts", file);
    if (!path) {
        return false;
    }
    const std::string bytes(bytes_view(path.get()));
    // Refused before add_face, so the source never receives an empty path or one a NUL would cut
    // short.
    if (bytes.empty() || bytes.find('\0') != std::string::npos) {
        PyErr_Format(PyExc_ValueError,
                     "Formatter() argument 'fonts' has an empty or NUL-holding path: %R", file);
        return false;
    }
    // add_face reads and checks the file now, so a bad file fails at construction rather than at
    // the first formatting call.
    if (std::optional<FontSourceError> error =
            sources.add_face(family, face.weight, face.style, bytes)) {
        raise_font_source_error(*error, "font file", file);
        return false;
    }
    return true;
}

// A mapping, as Python code tells one: it has items(). Lists, whose items
// are reachable by subscript too, are not.
bool is_mapping(PyObject* value) {
    // PyMapping_Check also accepts lists, str and bytes, because they support subscripts;
    // requiring items() leaves lists and tuples out, and str and bytes are refused by name.
    return PyDict_Check(value) || (PyMapping_Check(value) && !PyUnicode_Check(value) &&
                                   !PyBytes_Check(value) && PyObject_HasAttrString(value, "items"));
}

// A family's faces: one file for its normal face, or a mapping of the four
// face keys to files.
bool add_family(FontSources& sources, PyObject* family, PyObject* faces) {
    // Raises TypeError on a key that is not str.
    if (!PyUnicode_Check(family)) {
        raise_wrong_type(kNew, "fonts", "a mapping with str keys", family);
        return false;
    }
    Ref name(PyUnicode_AsUTF8String(family));
    if (!name) {
        return false;
    }
    // The family is registered under what bare_family_name leaves of the key; an empty result is
    // refused.
    const std::string_view family_name = bare_family_name(bytes_view(name.get()));
    if (family_name.empty()) {
        PyErr_SetString(PyExc_ValueError, "Formatter() argument 'fonts' has an empty family name");
        return false;
    }
    // str, bytes and path-like values are never mappings here, so one of them is a single file for
    // the normal face.
    if (!is_mapping(faces)) {
        return add_font_file(sources, family_name, kFaceKeys[0], faces);
    }
    // PyMapping_Items gives a list of (key, value) tuples, read below with the list and tuple
    // accessors.
    Ref items(PyMapping_Items(faces));
    if (!items) {
        return false;
    }
    const Py_ssize_t count = PyList_Size(items.get());
    // {} is refused: a family given as a mapping must name at least one face.
    if (count == 0) {
        PyErr_Format(PyExc_ValueError, "Formatter() argument 'fonts' gives no faces for %R",
                     family);
        return false;
    }
    for (Py_ssize_t i = 0; i < count; ++i) {
        // Borrowed: `items` holds the item, and the item holds its key and value, for the whole
        // loop.
        PyObject* item = PyList_GetItem(items.get(), i);  // borrowed
        PyObject* key = PyTuple_GetItem(item, 0);
        const FaceKey* face = nullptr;
        // Mapping keys are distinct, so at most one candidate matches even though the loop does
        // not stop at a match.
        for (const FaceKey& candidate : kFaceKeys) {
            if (PyUnicode_Check(key) &&
                PyUnicode_CompareWithASCIIString(key, candidate.name) == 0) {
                face = &candidate;
            }
        }
        // The comparison is exact, so 'Bold' or 'bold_italic' lands here with a ValueError naming
        // the family and the key.
        if (face == nullptr) {
            PyErr_Format(PyExc_ValueError,
                         "Formatter() argument 'fonts': the faces of %R are keyed 'normal', "
                         "'bold', 'italic' or 'bold-italic', not %R",
                         family, key);
            return false;
        }
        // Stops at the first face that cannot serve, with that face's error set.
        if (!add_font_file(sources, family_name, *face, PyTuple_GetItem(item, 1))) {
            return false;
        }
    }
    return true;
}

// `fonts` and `font_dirs` read into one set of sources, each file read and
// checked now; the installed fonts' configuration is loaded once, for every
// call (now when there are folders, else at the first lookup).
bool read_fonts(PyObject* fonts, PyObject* font_dirs, FormatterOptions& options) {
    // Held by shared_ptr, so every copy of the options, including each call's copy, shares one set
    // of fonts.
    auto sources = std::make_shared<FontSources>();
    if (fonts != nullptr && fonts != Py_None) {
        if (!is_mapping(fonts)) {
            raise_wrong_type(kNew, "fonts", "a mapping or None", fonts);
            return false;
        }
        // Families are added in the mapping's item order; the first failure stops construction
        // with its error set.
        Ref items(PyMapping_Items(fonts));
        if (!items) {
            return false;
        }
        for (Py_ssize_t i = 0; i < PyList_Size(items.get()); ++i) {
            PyObject* item = PyList_GetItem(items.get(), i);
            if (!add_family(*sources, PyTuple_GetItem(item, 0), PyTuple_GetItem(item, 1))) {
                return false;
            }
        }
    }
    std::vector<std::string> folders;
    // Parallel to `folders`, so a failing folder path can be traced back to the object the caller
    // passed.
    std::vector<PyObject*> given;  // borrowed from `listed`
    const bool dirs_given = font_dirs != nullptr && font_dirs != Py_None;
    // str, bytes and path-like objects are refused before PySequence_List, which would split a str
    // or bytes into single items and take each as a folder.
    if (dirs_given && (PyUnicode_Check(font_dirs) || PyBytes_Check(font_dirs) ||
                       PyObject_HasAttrString(font_dirs, "__fspath__"))) {
        raise_wrong_type(kNew, "font_dirs", "a list of folders or None", font_dirs);
        return false;
    }
    // Left empty when font_dirs is absent or None.
    const Ref listed(dirs_given ? PySequence_List(font_dirs) : nullptr);
    if (dirs_given) {
        if (!listed) {
            // A non-iterable raises TypeError here, replaced by one naming the parameter; other
            // errors pass through.
            if (PyErr_ExceptionMatches(PyExc_TypeError)) {
                PyErr_Clear();
                raise_wrong_type(kNew, "font_dirs", "a list of folders or None", font_dirs);
            }
            return false;
        }
        for (Py_ssize_t i = 0; i < PyList_Size(listed.get()); ++i) {
            PyObject* folder = PyList_GetItem(listed.get(), i);
            Ref path = fs_path_bytes(kNew, "font_dirs", folder);
            if (!path) {
                return false;
            }
            const std::string_view bytes = bytes_view(path.get());
            // Each entry gets the same empty and NUL checks as base_dir, without the folder test.
            if (bytes.empty() || bytes.find('\0') != std::string_view::npos) {
                PyErr_Format(PyExc_ValueError,
                             "Formatter() argument 'font_dirs' has an empty or NUL-holding path: "
                             "%R",
                             folder);
                return false;
            }
            folders.emplace_back(bytes);
            given.push_back(folder);
        }
    }
    std::optional<FontSourceError> error;
    {
        // With folders, the configuration is loaded now, reading the font
        // caches and scanning each new folder: other threads may run meanwhile.
        const InterpreterLockReleased released;
        // No Python object is touched inside this block: `folders` holds C++ copies of the paths,
        // so the lock can be released.
        error = sources->load_installed(folders);
    }
    // Match the failing path to the caller's own object, so the OSError's filename is what was
    // passed; None when no folder matches.
    if (error) {
        PyObject* folder = Py_None;
        for (std::size_t i = 0; i < folders.size(); ++i) {
            if (folders[i] == error->path) {
                folder = given[i];
            }
        }
        raise_font_source_error(*error, "font folder", folder);
        return false;
    }
    // Stored only once every font and folder has been accepted.
    options.fonts = std::move(sources);
    return true;
}

// Absent keeps the Flate default formatter_new sets; only exact bools are accepted, so 1 or 0
// raise TypeError.
bool read_compress(PyObject* value, FormatterOptions& options) {
    if (value == nullptr) {
        return true;
    }
    if (!PyBool_Check(value)) {
        raise_wrong_type(kNew, "compress", "bool", value);
        return false;
    }
    options.compression = value == Py_True ? StreamCompression::Flate : StreamCompression::None;
    return true;
}

// ---- the document's metadata and protection ---------------------------------

// A str option's UTF-8 text, or none for None; false with TypeError or
// ValueError naming the option otherwise.
bool read_text(const char* name, PyObject* value, std::optional<std::string>& text) {
    // Absent or None leaves `text` empty, which the metadata options read as taking the document's
    // value.
    if (value == nullptr || value == Py_None) {
        return true;
    }
    if (!PyUnicode_Check(value)) {
        raise_wrong_type(kNew, name, "str or None", value);
        return false;
    }
    Ref bytes(PyUnicode_AsUTF8String(value));
    if (!bytes) {
        // UTF-8 encoding fails on a str holding lone surrogates; that error is replaced with a
        // ValueError naming the option.
        PyErr_Clear();
        PyErr_Format(PyExc_ValueError, "Formatter() argument '%s' is not valid text: %R", name,
                     value);
        return false;
    }
    text.emplace(bytes_view(bytes.get()));
    return true;
}

// A language tag: letters, digits and hyphens, as "en" or "pt-BR".
bool is_language_tag(std::string_view tag) {
    // Worked cases: "en" and "pt-BR" pass; "", "-en" and "en-" fail here; "en_US" fails on the
    // underscore below. Inner double hyphens, as in "en--x", pass.
    if (tag.empty() || tag.front() == '-' || tag.back() == '-') {
        return false;
    }
    for (char c : tag) {
        const bool alphanumeric =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alphanumeric && c != '-') {
            return false;
        }
    }
    return true;
}

// The longest password the AES-256 handler reads, in UTF-8 bytes.
constexpr std::size_t kMaxPasswordBytes = 127;

// Read as text first, so None and type errors are handled there; the limit applies only to a given
// password.
bool read_password(const char* name, PyObject* value, std::optional<std::string>& password) {
    if (!read_text(name, value, password)) {
        return false;
    }
    // Bytes, not characters: 64 two-byte characters make 128 bytes and are refused.
    if (password && password->size() > kMaxPasswordBytes) {
        PyErr_Format(PyExc_ValueError,
                     "Formatter() argument '%s' must be at most %d bytes in UTF-8, not %zu", name,
                     static_cast<int>(kMaxPasswordBytes), password->size());
        return false;
    }
    return true;
}

// An iterable of permission names, each granted; None grants them all.
bool read_permissions(PyObject* value, DocumentOptions& document) {
    if (value == nullptr || value == Py_None) {
        return true;
    }
    // Refused by name, since a str or bytes is itself iterable and would be read one character at
    // a time.
    if (PyUnicode_Check(value) || PyBytes_Check(value)) {
        raise_wrong_type(kNew, "permissions", "an iterable of str or None", value);
        return false;
    }
    Ref listed(PySequence_List(value));
    if (!listed) {
        if (PyErr_ExceptionMatches(PyExc_TypeError)) {
            PyErr_Clear();
            raise_wrong_type(kNew, "permissions", "an iterable of str or None", value);
        }
        return false;
    }
    // Cleared before the loop, so only named permissions are granted and an empty iterable grants
    // none.
    document.permissions = 0;
    for (Py_ssize_t i = 0; i < PyList_Size(listed.get()); ++i) {
        PyObject* name = PyList_GetItem(listed.get(), i);  // borrowed
        if (!PyUnicode_Check(name)) {
            raise_wrong_type(kNew, "permissions", "an iterable of str", name);
            return false;
        }
        const PdfPermissionName* found = nullptr;
        for (const PdfPermissionName& entry : kPdfPermissionNames) {
            // The name is copied into a std::string to give the comparison a NUL-terminated
            // string.
            if (PyUnicode_CompareWithASCIIString(name, std::string(entry.name).c_str()) == 0) {
                found = &entry;
            }
        }
        // Also the outcome for any difference in case or spelling, since the comparison is exact.
        if (found == nullptr) {
            PyErr_Format(PyExc_ValueError,
                         "Formatter() argument 'permissions' has an unknown permission %R; "
                         "known: 'print', 'modify', 'copy', 'annotate', 'fill-forms', 'extract', "
                         "'assemble', 'print-high'",
                         name);
            return false;
        }
        // OR-ed in, so naming a permission twice grants it once.
        document.permissions |= static_cast<std::uint32_t>(found->permission);
    }
    return true;
}

// Borrowed references from argument parsing; nullptr means the keyword was not given.
struct DocumentArguments {
    PyObject* title = nullptr;
    PyObject* author = nullptr;
    PyObject* subject = nullptr;
    PyObject* language = nullptr;
    PyObject* pdf_a = nullptr;
    PyObject* user_password = nullptr;
    PyObject* owner_password = nullptr;
    PyObject* permissions = nullptr;
};

// Each check runs in order and stops at the first failure with its error set; later checks rely on
// the fields earlier ones filled.
bool read_document(const DocumentArguments& given, FormatterOptions& options) {
    DocumentOptions& document = options.document;
    if (!read_text("title", given.title, document.title) ||
        !read_text("author", given.author, document.author) ||
        !read_text("subject", given.subject, document.subject) ||
        !read_text("language", given.language, document.language) ||
        !read_password("user_password", given.user_password, document.user_password) ||
        !read_password("owner_password", given.owner_password, document.owner_password) ||
        !read_permissions(given.permissions, document)) {
        return false;
    }
    // The tag check runs on the UTF-8 text, so any non-ASCII character fails it.
    if (document.language && !is_language_tag(*document.language)) {
        PyErr_Format(PyExc_ValueError,
                     "Formatter() argument 'language' must be a language tag such as 'en' or "
                     "'pt-BR', not %R",
                     given.language);
        return false;
    }
    // An empty owner password is refused while an empty user password is accepted.
    if (document.owner_password && document.owner_password->empty()) {
        PyErr_SetString(PyExc_ValueError,
                        "Formatter() argument 'owner_password' must not be empty: anyone could "
                        "then change the permissions");
        return false;
    }
    // An empty user password still counts, since only the optional's presence is tested.
    const bool encrypted = document.user_password || document.owner_password;
    // Any non-None value counts as given, so even an empty list needs a password.
    if (given.permissions != nullptr && given.permissions != Py_None && !encrypted) {
        PyErr_SetString(PyExc_ValueError,
                        "Formatter() argument 'permissions' needs user_password or "
                        "owner_password");
        return false;
    }
    // Only an exact bool is accepted; absent keeps the default.
    if (given.pdf_a != nullptr) {
        if (!PyBool_Check(given.pdf_a)) {
            raise_wrong_type(kNew, "pdf_a", "bool", given.pdf_a);
            return false;
        }
        document.pdf_a = given.pdf_a == Py_True;
    }
    // Checked after the pdf_a value is read, so an explicit False with a password passes.
    if (document.pdf_a && encrypted) {
        PyErr_SetString(PyExc_ValueError,
                        "Formatter() argument 'pdf_a' cannot be combined with a password: "
                        "PDF/A files are never encrypted");
        return false;
    }
    // Needs options.fonts, which read_fonts sets; formatter_new therefore calls read_fonts before
    // read_document.
    if (document.pdf_a) {
        std::optional<std::string> stand_in;
        {
            const InterpreterLockReleased released;
            // Run with the lock released, since it works only on the C++ font sources.
            stand_in = helvetica_stand_in(*options.fonts);
        }
        if (!stand_in) {
            PyErr_SetString(PyExc_ValueError,
                            "Formatter() argument 'pdf_a' needs an installed font to embed for "
                            "Helvetica: Liberation Sans (Debian fonts-liberation2) is missing");
            return false;
        }
        document.fallback_font = std::move(*stand_in);
    }
    // The simple layout gives the converter's bytes unless an option asks
    // for more; the paged layout always follows the document.
    document.from_document = options.engine == LayoutEngine::Paged || document.any();
    // Only reached when every check above has passed.
    return true;
}

// Keyword-only options, each checked before the object is made.
PyObject* formatter_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    // Fourteen names and the nullptr that ends the list; the const_casts are there because
    // PyArg_ParseTupleAndKeywords takes char* names.
    std::array<char*, 15> keywords = {const_cast<char*>("layout"),
                                      const_cast<char*>("base_dir"),
                                      const_cast<char*>("max_pages"),
                                      const_cast<char*>("fonts"),
                                      const_cast<char*>("font_dirs"),
                                      const_cast<char*>("compress"),
                                      const_cast<char*>("title"),
                                      const_cast<char*>("author"),
                                      const_cast<char*>("subject"),
                                      const_cast<char*>("language"),
                                      const_cast<char*>("pdf_a"),
                                      const_cast<char*>("user_password"),
                                      const_cast<char*>("owner_password"),
                                      const_cast<char*>("permissions"),
                                      nullptr};
    // Each stays nullptr unless its keyword is given, which the readers treat as absent.
    PyObject* layout = nullptr;
    PyObject* base_dir = nullptr;
    PyObject* max_pages = nullptr;
    PyObject* fonts = nullptr;
    PyObject* font_dirs = nullptr;
    PyObject* compress = nullptr;
    DocumentArguments document;
    // In the format, "|" makes every argument optional and "$" keyword-only; the fourteen O's
    // match the fourteen names and store borrowed references.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|$OOOOOOOOOOOOOO:Formatter", keywords.data(),
                                     &layout, &base_dir, &max_pages, &fonts, &font_dirs, &compress,
                                     &document.title, &document.author, &document.subject,
                                     &document.language, &document.pdf_a, &document.user_password,
                                     &document.owner_password, &document.permissions)) {
        return nullptr;
    }
    // Built and checked in full before any Python object exists, so a refused option allocates
    // nothing.
    FormatterOptions options;
    // Embedded fonts are always subset here; the conversions keep them whole.
    options.font_program = FontProgram::Subset;
    // The default, which compress=False turns off.
    options.compression = StreamCompression::Flate;
    // Each reader sets a Python error when it refuses; read_fonts comes before read_document,
    // whose pdf_a check looks fonts up.
    if (!read_layout(layout, options) || !read_base_dir(base_dir, options) ||
        !read_max_pages(max_pages, options) || !read_compress(compress, options) ||
        !read_fonts(fonts, font_dirs, options) || !read_document(document, options)) {
        return nullptr;
    }
    // Allocation goes through the type's tp_alloc slot; the memory holds no constructed options
    // until the placement new below.
    auto alloc = reinterpret_cast<allocfunc>(PyType_GetSlot(type, Py_tp_alloc));
    PyObject* self = alloc(type, 0);
    if (self == nullptr) {
        return nullptr;
    }
    // Moved in only after allocation succeeds; on failure the local options are destroyed as the
    // function returns.
    new (&reinterpret_cast<FormatterObject*>(self)->options) FormatterOptions(std::move(options));
    return self;
}

// The options are destroyed before the memory is freed, since the free function runs no
// destructor.
void formatter_dealloc(PyObject* self) {
    // Read first, because self is freed before the type's reference is dropped.
    PyTypeObject* type = Py_TYPE(self);
    reinterpret_cast<FormatterObject*>(self)->options.~FormatterOptions();
    auto free_object = reinterpret_cast<freefunc>(PyType_GetSlot(type, Py_tp_free));
    free_object(self);
    // Instances of a heap type hold a reference to it.
    Py_DECREF(type);
}

// Formatter(layout='paged', base_dir='/srv/docs', max_pages=None): the call
// that makes an equal formatter.
PyObject* formatter_repr(PyObject* self) {
    // Shows the layout, base_dir and max_pages only; the font, compression and document options
    // are not shown.
    const FormatterOptions& options = options_of(self);
    const char* layout = options.engine == LayoutEngine::Paged ? "paged" : "simple";
    // An empty base_dir shows as None; otherwise the bytes are decoded with the file system
    // encoding. None gets its own reference because Ref takes ownership.
    Ref base_dir(options.base_dir.empty() ? (Py_INCREF(Py_None), Py_None)
                                          : PyUnicode_DecodeFSDefaultAndSize(
                                                options.base_dir.data(),
                                                static_cast<Py_ssize_t>(options.base_dir.size())));
    // An unset limit shows as None.
    Ref max_pages(options.max_pages ? PyLong_FromUnsignedLong(*options.max_pages)
                                    : (Py_INCREF(Py_None), Py_None));
    // Either failure leaves its error set; Ref releases whichever object was made.
    if (!base_dir || !max_pages) {
        return nullptr;
    }
    return PyUnicode_FromFormat("Formatter(layout='%s', base_dir=%R, max_pages=%R)", layout,
                                base_dir.get(), max_pages.get());
}

// ---- formatting ----------------------------------------------------------------

// One document, formatted by run(text) with the interpreter lock released
// into a Result<Output>; deliver(output) makes the Python object of it. A
// str document is read as UTF-8; a bytes one is copied and decoded by its
// declared encoding, which may fail with ValueError.
template <class Output, class Run, class Deliver>
PyObject* format_with(const char* function, PyObject* args, PyObject* kwargs, Run run,
                      Deliver deliver) {
    // parse_arguments fills the one slot from the positional or keyword argument named fo.
    std::array<PyObject*, 1> fo{};
    if (!parse_arguments<1>(args, kwargs, function, {"fo"}, fo)) {
        return nullptr;
    }
    // Replaced in each branch that reaches conversion; the other branches return before it is
    // read.
    std::variant<Result<Output>, DecodingFailure> outcome = DecodingFailure{};
    if (PyUnicode_Check(fo[0])) {
        // Ours alone, so it is read without the lock.
        DocumentText document;
        // A failed read returns with its error set, before the lock is released.
        if (!document.read(fo[0])) {
            return nullptr;
        }
        const InterpreterLockReleased released;
        outcome = run(document.view());
    } else if (PyBytes_Check(fo[0])) {
        // The bytes are copied while the lock is held; decoding and formatting after release use
        // only the copy.
        std::string copy(bytes_view(fo[0]));
        const InterpreterLockReleased released;
        std::variant<std::string, DecodingFailure> text = decode_document(std::move(copy));
        // A declared encoding that cannot be decoded skips formatting and becomes a ValueError
        // below.
        if (auto* failure = std::get_if<DecodingFailure>(&text)) {
            outcome = std::move(*failure);
        } else {
            outcome = run(std::get<std::string>(text));
        }
    } else {
        raise_wrong_type(function, "fo", "str or bytes", fo[0]);
        return nullptr;
    }

    // Reached with the lock held again, since both released scopes have ended.
    if (const auto* failure = std::get_if<DecodingFailure>(&outcome)) {
        return raise_utf8(PyExc_ValueError, failure->text);
    }
    Result<Output>& output = std::get<Result<Output>>(outcome);
    if (!output.ok()) {
        // A formatting failure is raised through the shared conversion error mapping.
        return raise_conversion_error(output.error());
    }
    // deliver runs with the lock held, since it makes Python objects.
    return deliver(std::move(output.value()));
}

// SVG or text, as str.
PyObject* format_as(PyObject* self, OutputFormat format, const char* function, PyObject* args,
                    PyObject* kwargs) {
    // A copy taken under the lock; the lambda runs on it with the lock released, and the fonts
    // behind it are shared, not copied.
    const FormatterOptions options = options_of(self);
    return format_with<std::string>(
        function, args, kwargs,
        [&](std::string_view text) { return format_document(text, options, format); },
        [](std::string&& output) { return new_str(output); });
}

// The PDF path returns a SizedPdf and hands it to new_pdf_bytes rather than to new_str.
PyObject* formatter_pdf(PyObject* self, PyObject* args, PyObject* kwargs) {
    const FormatterOptions options = options_of(self);
    return format_with<SizedPdf>(
        "pdf", args, kwargs, [&](std::string_view text) { return format_sized_pdf(text, options); },
        [](SizedPdf&& pdf) { return new_pdf_bytes(std::move(pdf), LockWhileWriting::Released); });
}

// Same path as text, differing only in format and function name.
PyObject* formatter_svg(PyObject* self, PyObject* args, PyObject* kwargs) {
    return format_as(self, OutputFormat::Svg, "svg", args, kwargs);
}

PyObject* formatter_text(PyObject* self, PyObject* args, PyObject* kwargs) {
    return format_as(self, OutputFormat::Text, "text", args, kwargs);
}

// Both paths are converted to bytes before the lock is released; either conversion fails with a
// TypeError naming its parameter.
PyObject* formatter_write(PyObject* self, PyObject* args, PyObject* kwargs) {
    std::array<PyObject*, 2> paths{};
    if (!parse_arguments<2>(args, kwargs, "write", {"input_path", "output_path"}, paths)) {
        return nullptr;
    }
    Ref input = fs_path_bytes("write", "input_path", paths[0]);
    if (!input) {
        return nullptr;
    }
    Ref output = fs_path_bytes("write", "output_path", paths[1]);
    if (!output) {
        return nullptr;
    }
    // Copied into std::string so the released block reads no Python object.
    const std::string input_path(bytes_view(input.get()));
    const std::string output_path(bytes_view(output.get()));
    const FormatterOptions options = options_of(self);
    std::optional<ConvertFileError> error;
    {
        const InterpreterLockReleased released;
        error = format_file(input_path, output_path, options);
    }
    // No error means the output file was written.
    if (!error) {
        Py_RETURN_NONE;
    }
    // Conversion failures raise like the other methods; any other file error is raised from its
    // display text.
    if (const auto* conversion = std::get_if<ConversionError>(&*error)) {
        return raise_conversion_error(*conversion);
    }
    return raise_file_error(display(*error));
}

// The docstrings are the arrays join built; each entry's data() is NUL-terminated.
PyMethodDef formatter_methods[] = {
    {"pdf", c_function(formatter_pdf), kArguments, docs::kPdf.data()},
    {"svg", c_function(formatter_svg), kArguments, docs::kSvg.data()},
    {"text", c_function(formatter_text), kArguments, docs::kText.data()},
    {"write", c_function(formatter_write), kArguments, docs::kWrite.data()},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

// The slots and spec are static, so they outlive every type made from them.
PyType_Spec& formatter_spec() {
    static PyType_Slot slots[] = {
        {Py_tp_doc, const_cast<char*>(docs::kFormatter)},
        {Py_tp_new, reinterpret_cast<void*>(formatter_new)},
        {Py_tp_dealloc, reinterpret_cast<void*>(formatter_dealloc)},
        {Py_tp_repr, reinterpret_cast<void*>(formatter_repr)},
        {Py_tp_methods, formatter_methods},
        {0, nullptr},
    };
    // basicsize is sizeof(FormatterObject), which leaves room for the options after the object
    // header.
    static PyType_Spec spec = {"lorp.Formatter", static_cast<int>(sizeof(FormatterObject)), 0,
                               Py_TPFLAGS_DEFAULT, slots};
    return spec;
}

}  // namespace lorp::python
