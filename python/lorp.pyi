"""Python module definition"""

import os
from typing import Iterable, List, Literal, Mapping, Optional, Tuple, Union

_Path = Union[str, bytes, os.PathLike]

__all__: List[str]

class LorpConverter:
    """LORP converter for Python"""

    def __new__(cls) -> "LorpConverter": ...
    @property
    def verbose(self) -> bool:
        """Whether verbose logging is enabled"""
    @verbose.setter
    def verbose(self, value: bool) -> None: ...
    def convert_to_pdf(self, fo_xml: str) -> bytes:
        """Convert XSL-FO string to PDF bytes"""
    def convert_to_svg(self, fo_xml: str) -> str:
        """Convert XSL-FO string to SVG string"""
    def convert_to_text(self, fo_xml: str) -> str:
        """Convert XSL-FO string to plain text"""
    def convert_file(self, input_path: str, output_path: str) -> None:
        """Convert a file to another file

        The output format follows the output path's extension: "svg" gives
        SVG, "txt" text, anything else PDF. Raises OSError when a file cannot
        be read or written, RuntimeError when the conversion fails.
        """
    def validate(self, fo_xml: str) -> Tuple[bool, int, Optional[str]]:
        """Validate an XSL-FO document

        Returns (valid, nodes, error): nodes is 0 and error the message when
        the document does not parse; error is None when it does.
        """
    def version(self) -> str:
        """Get version information"""

def convert_to_pdf(fo_xml: str) -> bytes:
    """One-shot conversion: XSL-FO string to PDF bytes"""

def convert_to_svg(fo_xml: str) -> str:
    """One-shot conversion: XSL-FO string to SVG string"""

def version() -> str:
    """Get version information"""

_Permission = Literal[
    "print", "modify", "copy", "annotate", "fill-forms", "extract", "assemble", "print-high"
]

class Formatter:
    """XSL-FO formatter

    Not in __all__: reach it as lorp.Formatter. Options are keyword-only and
    checked when the formatter is made (TypeError or ValueError naming the
    option). Documents are str, or bytes in the encoding their XML
    declaration names (UTF-8, UTF-16, ISO-8859-1 or US-ASCII; ValueError for
    others). Conversion failures raise RuntimeError, file failures OSError.
    Formatting runs with the interpreter lock released.
    """

    def __new__(
        cls,
        *,
        layout: Literal["paged", "simple"] = "paged",
        base_dir: Optional[_Path] = None,
        max_pages: Optional[int] = None,
        fonts: Optional[Mapping[str, Union[_Path, Mapping[str, _Path]]]] = None,
        font_dirs: Optional[Iterable[_Path]] = None,
        compress: bool = True,
        title: Optional[str] = None,
        author: Optional[str] = None,
        subject: Optional[str] = None,
        language: Optional[str] = None,
        pdf_a: bool = False,
        user_password: Optional[str] = None,
        owner_password: Optional[str] = None,
        permissions: Optional[Iterable[_Permission]] = None,
    ) -> "Formatter": ...
    def pdf(self, fo: Union[str, bytes]) -> bytes:
        """Format an XSL-FO document as PDF"""
    def svg(self, fo: Union[str, bytes]) -> str:
        """Format an XSL-FO document as SVG"""
    def text(self, fo: Union[str, bytes]) -> str:
        """Format an XSL-FO document as plain text"""
    def write(self, input_path: _Path, output_path: _Path) -> None:
        """Format an XSL-FO file into another file

        The output format follows the output path's extension as for
        LorpConverter.convert_file; the output is replaced only once it is
        complete.
        """
