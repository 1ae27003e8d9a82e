"""pip builds one abi3 wheel of the checkout, and that wheel installs into a
fresh virtual environment of each CPython 3.9 to 3.13 on the machine, where
lorp-convert converts documents.

The wheel is built from the build tree under test (LORP_WHEEL_BUILD_DIR,
which ctest sets), so it holds the module the other tests ran."""

import os
import pathlib
import subprocess
import sys
import zipfile

import pytest

from conftest import MALFORMED, MINIMAL, python_candidates

SOURCE = pathlib.Path(__file__).resolve().parents[2]
VERSIONS = [(3, 9), (3, 10), (3, 11), (3, 12), (3, 13)]


def interpreters():
    """The first interpreter of each minor version that can make a virtual
    environment, by version."""
    found = {}
    for path in python_candidates():
        out = subprocess.run([path, "-c", "import sys, venv; print(*sys.version_info[:2])"],
                             capture_output=True, text=True, timeout=60)
        if out.returncode == 0:
            found.setdefault(tuple(int(part) for part in out.stdout.split()), path)
    return found


INTERPRETERS = interpreters()


@pytest.fixture(scope="module")
def wheel(tmp_path_factory):
    folder = tmp_path_factory.mktemp("wheel")
    command = [sys.executable, "-m", "pip", "wheel", str(SOURCE), "--no-build-isolation",
               "--no-deps", "--no-index", "-w", str(folder)]
    build_dir = os.environ.get("LORP_WHEEL_BUILD_DIR")
    if build_dir:
        command += ["--config-settings", f"build-dir={build_dir}"]
    out = subprocess.run(command, capture_output=True, text=True, timeout=3600)
    assert out.returncode == 0, out.stdout + out.stderr
    wheels = list(folder.glob("*.whl"))
    assert len(wheels) == 1, wheels
    return wheels[0]


def test_one_abi3_wheel_holds_the_module_stub_and_command(wheel):
    assert wheel.name.startswith("lorp-0.1.0-cp39-abi3-linux_")
    with zipfile.ZipFile(wheel) as archive:
        names = set(archive.namelist())
        entry_points = archive.read("lorp-0.1.0.dist-info/entry_points.txt").decode()
        record = archive.read("lorp-0.1.0.dist-info/RECORD").decode()
    assert {"lorp.abi3.so", "lorp.pyi", "lorp_convert.py"} <= names
    assert "lorp-convert = lorp_convert:main" in entry_points
    assert {line.split(",")[0] for line in record.splitlines()} == names


def test_some_interpreter_in_range_is_present():
    assert any(version in INTERPRETERS for version in VERSIONS), \
        f"none of CPython 3.9 to 3.13 found; only {sorted(INTERPRETERS)}"


@pytest.mark.parametrize("version", VERSIONS, ids=lambda v: f"{v[0]}.{v[1]}")
def test_wheel_installs_and_converts(version, wheel, tmp_path):
    python = INTERPRETERS.get(version)
    if python is None:
        pytest.skip(f"no CPython {version[0]}.{version[1]} on this machine")
    env_dir = tmp_path / "venv"
    subprocess.run([python, "-m", "venv", str(env_dir)], check=True, timeout=300)
    bin_dir = env_dir / "bin"
    env = {key: value for key, value in os.environ.items()
           if key not in ("PYTHONPATH", "PYTHONHOME", "LORP_WHEEL_BUILD_DIR")}
    install = subprocess.run([bin_dir / "python", "-m", "pip", "install", "--no-index", str(wheel)],
                             env=env, capture_output=True, text=True, timeout=300)
    assert install.returncode == 0, install.stdout + install.stderr

    (tmp_path / "good.fo").write_text(MINIMAL, encoding="utf-8")
    (tmp_path / "bad.fo").write_text(MALFORMED, encoding="utf-8")
    out = subprocess.run([bin_dir / "lorp-convert", "good.fo", "bad.fo", "-o", "out"],
                         cwd=tmp_path, env=env, capture_output=True, text=True, timeout=300)
    assert out.returncode == 1
    assert "bad.fo: XML parsing error" in out.stderr
    assert (tmp_path / "out" / "good.pdf").read_bytes().startswith(b"%PDF-1.4")
    assert not (tmp_path / "out" / "bad.pdf").exists()

    where = subprocess.run([bin_dir / "python", "-c", "import lorp; print(lorp.__file__)"],
                           cwd=tmp_path, env=env, capture_output=True, text=True, timeout=60)
    assert where.stdout.startswith(str(env_dir)), where.stdout + where.stderr
