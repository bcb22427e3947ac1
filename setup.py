"""Builds the extension of the Python module vesk310 with the project's CMake:
the core, the pages, the batch answerer and the module, nothing else (no GUI,
tests or benchmarks). pyproject.toml holds the rest of the metadata; the
version is the project's, from CMakeLists.txt."""

import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent


def project_version():
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(VESK310 VERSION ([0-9.]+)", text).group(1)


class CMakeBuild(build_ext):
    """Configures the project for the module alone and builds its one target."""

    def build_extension(self, ext):
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        target = pathlib.Path(self.get_ext_fullpath(ext.name)).resolve()
        configure = [
            "cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
            "-DVESK310_GUI=OFF", "-DBUILD_TESTING=OFF", "-DVESK310_BENCHMARKS=OFF",
            "-DVESK310_PYTHON=ON", f"-DPython3_EXECUTABLE={sys.executable}",
        ]
        if shutil.which("ninja"):
            configure += ["-G", "Ninja"]
        subprocess.run(configure, check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", str(os.cpu_count() or 1))
        subprocess.run(["cmake", "--build", str(build), "--target", "_vesk310", "-j", jobs],
                       check=True)
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(build / "python" / "vesk310" / target.name, target)


# setuptools' own build folder beside the CMake ones, not inside build/.
(ROOT / "build-pip").mkdir(exist_ok=True)
setup(
    version=project_version(),
    packages=["vesk310"],
    package_dir={"": "python"},
    ext_modules=[Extension("vesk310._vesk310", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    options={"build": {"build_base": "build-pip"}, "egg_info": {"egg_base": "build-pip"}},
)
