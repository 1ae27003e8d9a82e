"""The build backend `pip install .` and `pip wheel .` run: it builds the
extension with the project's CMake build and packs one wheel for the stable
ABI, usable by every CPython from 3.9 on.

Only the standard library is used, so the backend needs nothing installed
beyond pip (and works offline, isolated or not). The wheel holds the
module lorp.abi3.so, its stub lorp.pyi, the `lorp-convert` command's module
lorp_convert.py, and the metadata.

The CMake build goes to the folder named by the config setting `build-dir`
(`pip wheel . --config-settings build-dir=...`) or the environment variable LORP_BUILD_DIR,
by default `build-wheel` in the source tree, so a second build only compiles
what changed. A folder CMake has configured already keeps its settings (a
developer's build tree, say, whose module the wheel then holds); a new one is
configured for a release build of the module alone, with ccache when it is
on PATH.
"""

import base64
import hashlib
import os
import pathlib
import re
import shutil
import subprocess
import sys
import sysconfig
import zipfile

SOURCE = pathlib.Path(__file__).resolve().parent.parent
NAME = "lorp"
SUMMARY = "An XSL-FO formatter: PDF, SVG and text from XSL-FO documents"
REQUIRES_PYTHON = ">=3.9"
# One wheel for every CPython from the module's minimum on.
PYTHON_TAG = "cp39"
ABI_TAG = "abi3"
CONSOLE_SCRIPTS = {"lorp-convert": "lorp_convert:main"}


def version():
    text = (SOURCE / "CMakeLists.txt").read_text(encoding="utf-8")
    match = re.search(r"project\(lorp VERSION ([0-9.]+)", text)
    if match is None:
        raise RuntimeError("CMakeLists.txt names no project version")
    return match.group(1)


def platform_tag():
    return re.sub(r"[-.]", "_", sysconfig.get_platform())


def wheel_tag():
    return f"{PYTHON_TAG}-{ABI_TAG}-{platform_tag()}"


def build_dir(config_settings):
    chosen = (config_settings or {}).get("build-dir") or os.environ.get("LORP_BUILD_DIR")
    return pathlib.Path(chosen).resolve() if chosen else SOURCE / "build-wheel"


def run(command):
    print("+", " ".join(str(part) for part in command), file=sys.stderr, flush=True)
    try:
        subprocess.run([str(part) for part in command], check=True, stdout=sys.stderr)
    except FileNotFoundError:
        raise RuntimeError(f"building lorp needs {command[0]} on PATH "
                           "(tools/install_deps.sh installs what the build uses)") from None


def build_module(config_settings):
    """Configures and builds the extension target alone; returns its path."""
    build = build_dir(config_settings)
    if not (build / "CMakeCache.txt").exists():
        configure_build(build)
    jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(os.cpu_count() or 1)
    run(["cmake", "--build", build, "--target", "lorp", "-j", jobs])
    return build / "python" / "lorp.abi3.so"


def configure_build(build):
    configure = [
        "cmake", "-S", SOURCE, "-B", build,
        "-DCMAKE_BUILD_TYPE=Release",
        "-DLORP_BUILD_TESTS=OFF",
        "-DLORP_BUILD_BENCH=OFF",
        f"-DPython3_EXECUTABLE={sys.executable}",
    ]
    ccache = shutil.which("ccache")
    if ccache:
        configure += [f"-DCMAKE_C_COMPILER_LAUNCHER={ccache}",
                      f"-DCMAKE_CXX_COMPILER_LAUNCHER={ccache}"]
    run(configure)


def metadata_files():
    """The .dist-info files other than RECORD, by name."""
    metadata = (
        "Metadata-Version: 2.1\n"
        f"Name: {NAME}\n"
        f"Version: {version()}\n"
        f"Summary: {SUMMARY}\n"
        f"Requires-Python: {REQUIRES_PYTHON}\n"
        "Description-Content-Type: text/markdown\n"
        "\n"
    ) + (SOURCE / "README.md").read_text(encoding="utf-8")
    wheel = (
        "Wheel-Version: 1.0\n"
        "Generator: lorp build_backend\n"
        "Root-Is-Purelib: false\n"
        f"Tag: {wheel_tag()}\n"
    )
    scripts = "".join(f"{name} = {target}\n" for name, target in CONSOLE_SCRIPTS.items())
    return {
        "METADATA": metadata.encode(),
        "WHEEL": wheel.encode(),
        "entry_points.txt": f"[console_scripts]\n{scripts}".encode(),
        "top_level.txt": b"lorp\nlorp_convert\n",
    }


def dist_info():
    return f"{NAME}-{version()}.dist-info"


def record_line(path, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{path},sha256={digest},{len(data)}\n"


def write_wheel(path, files):
    """A wheel of `files` (archive name to bytes) and its RECORD."""
    record = "".join(record_line(name, data) for name, data in files.items())
    record += f"{dist_info()}/RECORD,,\n"
    with zipfile.ZipFile(path, "w", compression=zipfile.ZIP_DEFLATED) as wheel:
        for name, data in files.items():
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            # Regular files; the module is executable as linkers make it.
            mode = 0o755 if name.endswith(".so") else 0o644
            info.external_attr = (0o100000 | mode) << 16
            wheel.writestr(info, data)
        wheel.writestr(f"{dist_info()}/RECORD", record)


# ---- PEP 517 hooks ---------------------------------------------------------

def get_requires_for_build_wheel(config_settings=None):
    return []


def prepare_metadata_for_build_wheel(metadata_directory, config_settings=None):
    folder = pathlib.Path(metadata_directory) / dist_info()
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in metadata_files().items():
        (folder / name).write_bytes(data)
    return dist_info()


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    module = build_module(config_settings)
    files = {
        "lorp.abi3.so": module.read_bytes(),
        "lorp.pyi": (SOURCE / "python" / "lorp.pyi").read_bytes(),
        "lorp_convert.py": (SOURCE / "python" / "lorp_convert.py").read_bytes(),
    }
    for name, data in metadata_files().items():
        files[f"{dist_info()}/{name}"] = data
    name = f"{NAME}-{version()}-{wheel_tag()}.whl"
    write_wheel(pathlib.Path(wheel_directory) / name, files)
    return name
