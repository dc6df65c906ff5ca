#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into tests/fuzz/corpus/<target>/.

The seeds are committed; run this again only to change them. Each seed is a
small, named case in the input layout that its target's source describes.
"""

import math
import pathlib
import shutil
import struct

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus"


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def fields(*texts):
    return b"\0".join(t if isinstance(t, bytes) else t.encode("utf-8") for t in texts)


def f32(v):
    return struct.pack("<f", v)


def i16(v):
    return struct.pack("<h", v)


def command_text():
    # directory, name, address, text
    seeds = {
        "program_on_cd": ("D:\\SETUP", "SETUP.EXE", "http://www.example.com", "C:\\TOOLS\\X.EXE"),
        "drive_root": ("D:\\", "README.TXT", "", "\\TOOLS\\X.EXE"),
        "root_of_c": ("C:\\", "", "", "C:"),
        "lower_case_c": ("c:\\TOOLS", "X.EXE", "HTTP://A", "c:\\TOOLS\\X.EXE"),
        "empty_directory": ("", "", "", ""),
        "other_drive": ("E:\\A\\B", "x.exe", "", "D:\\X.EXE"),
        "accents": ("D:\\M\u00fcsik", "L\u00e4uft.exe", "", "plinmenu.ini"),
        "plin_directory": ("C:\\plin", "a", "", "PLIN"),
        "two_backslashes": ("D:\\DOCS\\\\", "", "", "ht"),
        "drive_without_backslash": ("C:", "x", "", "SETUP.EXE"),
        "name_with_backslash": ("C:\\\\", "\\x", "", "\\"),
        "http_everywhere": ("Http", "", "Http", "Http"),
        "odd_name": ("C:\\TOOLS", "no such file?.* ", "www.example.com", " C:\\X"),
    }
    for name, parts in seeds.items():
        write("command_text", name, fields(*parts))
    write("command_text", "invalid_utf8", fields(b"D:\\\xff", b"\xc3", b"", b"\xe2\x82"))
    write("command_text", "c_then_multibyte", fields(b"C:\\\xe2\x82\xac", b"\xf0\x9f\x98\x80", b"", b"C:\xc3\xa9"))


def ini_name():
    names = [
        "plinthr.ini", "PLINMAIN.INI", "Plin.Ini", "menu.ini", "mymenu.ini", "plinmenu.txt",
        "menu", "", "abc", "PLIN1.INI", "\u00dcn\u00efc\u00f8d\u00e9.ini", "plin\u20ac.ini",
        "ab\U0001F600cd", ".ini", "plin", "pli", "x.ini.txt",
        # Names Windows cannot hold.
        "plin*.ini", "nul.ini", "COM1", "plinthr.ini.", "plin.ini ", "lpt\u00b3.ini", "a:b",
        "plin\tx.ini", "con",
    ]
    for i, name in enumerate(names):
        for answers in (0, 1, 2, 3) if i < 8 else (i % 4,):
            write("ini_name", f"{i:02d}_answers{answers}", bytes([answers]) + name.encode("utf-8"))
    write("ini_name", "invalid_utf8_yes", b"\x01\xff\xfe.ini")
    write("ini_name", "cut_sequence_no_yes", b"\x02\xe2\x82menu")


def menu_definition():
    def seed(flags, floats, ints, texts, buttons):
        data = bytes([flags]) + b"".join(f32(v) for v in floats) + b"".join(i16(v) for v in ints)
        data += fields(*texts)
        for exit_flag, image, command, reserved, description in buttons:
            data += b"\0" + i16(exit_flag) + fields(image, command, reserved, description)
        return data

    golden_floats = [183.5, 100.0, 288.0, 312.0, 304.0, 8.25, 0.1]
    golden_ints = [3, 4, 1, 8, 20, 16, 16, 168, 255, 128, 0, 4, 0, 1]
    title = "Plinthar Graphic Setup Wizard"
    two = [
        (0, "setup.bmp", "\\SETUP\\SETUP.EXE", "", "Installs the program\r\n"),
        (1, "exit.bmp", "", "", "Leave \u2013 now \u20ac"),
    ]
    write("menu_definition", "two_buttons", seed(
        0b0011, golden_floats, golden_ints,
        [title, "Caf\u00e9 Menu", "logo.bmp", "Welcome\r\nto\r\nthe CD"], two))
    write("menu_definition", "no_buttons", seed(0, [0.0] * 7, [0] * 14, ["", "", "", ""], []))
    twenty = [(k % 2, f"b{k}u.bmp", f"\\P{k}.EXE", "", f"line\r\n{k}") for k in range(1, 21)]
    write("menu_definition", "twenty_buttons", seed(
        0b1110, golden_floats, golden_ints, [title, "Twenty", "bg.bmp", ""], twenty))
    write("menu_definition", "comma_and_fractions", seed(
        0b0001, [1234567.5, -16.0, 1e-7, 3.4e38, 16777215.0, 0.333333, 9999999.5],
        [-3, 0, 0, -32768, 32767, 16, 16, 17, 0, 0, 0, 4, 0, 1],
        [title, "Men\u00fc", "\u00e9t\u00e9.bmp", "\u00b6 typed\r\nand \u20ac"],
        [(0, "a.bmp", "http://example.com", "", "")]))
    nan = float("nan")
    write("menu_definition", "not_finite", seed(
        0, [nan, math.inf, -math.inf, 1.4e-45, -0.0, 2.5e-38, 1e20],
        [0] * 14, [title, "", "", ""], [(1, "", "", "", "")]))
    write("menu_definition", "unrepresentable_texts", seed(
        0, golden_floats, golden_ints,
        [title, "\u65e5\u672c", "\u03a9mega.bmp", "smile\r\n\U0001F600"],
        [(0, b"\xff.bmp", "go \u2192 there", "", "\u2028")]))
    write("menu_definition", "breaks_in_single_lines", seed(
        0, golden_floats, golden_ints,
        [title, "two\nlines", "a\rb.bmp", "lone\nLF"],
        [(0, "x\r\n.bmp", "cmd\n", "\r", "ends\r\n")]))


def bitmap_header():
    def header(info_size, width, height, bits=24, compression=0, planes=1, pixels=b"",
               image_size=0, offset=None):
        info = bytearray(info_size)
        if info_size >= 4:
            info[0:4] = struct.pack("<I", info_size)
        if info_size == 12:
            info[4:12] = struct.pack("<HHHH", width & 0xFFFF, height & 0xFFFF, planes, bits)
        elif info_size >= 24:
            info[4:24] = struct.pack("<iiHHII", width, height, planes, bits, compression, image_size)
        elif info_size >= 20:
            info[4:20] = struct.pack("<iiHHI", width, height, planes, bits, compression)
        if offset is None:
            offset = 14 + info_size
        file_header = b"BM" + struct.pack("<IHHI", 14 + info_size + len(pixels), 0, 0, offset)
        return file_header + bytes(info) + pixels

    def rows(width, height, bits=24):
        # Uncompressed pixels: every row padded to four bytes.
        return b"\x40" * ((width * bits + 31) // 32 * 4 * abs(height))

    for size in (12, 40, 52, 56, 64, 108, 124):
        write("bitmap_header", f"header_{size}", header(size, 43, 35, pixels=rows(43, 35)))
    write("bitmap_header", "top_down", header(40, 40, -30, pixels=rows(40, 30)))
    run = b"\x04\x01" * 5 + b"\x00\x00"  # five runs of four pixels, end of line
    write("bitmap_header", "run_lengths_8", header(40, 20, 1, 8, 1, pixels=run, image_size=len(run)))
    write("bitmap_header", "run_lengths_4", header(40, 20, 1, 4, 2, pixels=run, image_size=len(run)))
    write("bitmap_header", "top_down_run_lengths", header(40, 10, -10, 8, 1))
    write("bitmap_header", "bit_fields_v4", header(108, 12, 4, 32, 3, pixels=rows(12, 4, 32)))
    write("bitmap_header", "bit_fields_16", header(40, 7, 3, 16, 3, pixels=rows(7, 3, 16)))
    write("bitmap_header", "one_bit_padded_rows", header(40, 33, 2, 1, pixels=rows(33, 2, 1)))
    write("bitmap_header", "embedded_png", header(40, 10, 10, 24, 5))
    write("bitmap_header", "zero_width", header(40, 0, 10))
    write("bitmap_header", "negative_width", header(40, -5, 10))
    write("bitmap_header", "too_wide", header(40, 32768, 10))
    # 54 bytes that claim four gigabytes of pixels.
    write("bitmap_header", "largest_header_alone", header(40, 32767, 32767, 32))
    write("bitmap_header", "one_byte_short", header(40, 3, 2, pixels=rows(3, 2)[:-1]))
    write("bitmap_header", "pixels_past_the_end", header(40, 4, 4, 8, pixels=rows(4, 4, 8), offset=1000))
    write("bitmap_header", "run_lengths_8_at_24_bits", header(40, 20, 1, 24, 1, pixels=run, image_size=len(run)))
    write("bitmap_header", "run_lengths_counted_past_the_end",
          header(40, 20, 1, 8, 1, pixels=run, image_size=500))
    write("bitmap_header", "bit_fields_at_24_bits", header(108, 12, 4, 24, 3, pixels=rows(12, 4)))
    write("bitmap_header", "most_negative_height", header(40, 10, -(2 ** 31)))
    write("bitmap_header", "two_planes", header(40, 10, 10, planes=2))
    write("bitmap_header", "core_zero_height", header(12, 10, 0))
    write("bitmap_header", "cut_inside_header", header(40, 100, 100)[:34])
    write("bitmap_header", "signature_only", b"BM")
    write("bitmap_header", "png", b"\x89PNG\r\n\x1a\n" + b"\0" * 24)
    write("bitmap_header", "unknown_header_size", header(20, 10, 10) + b"\0" * 20)


def layout_fit():
    def seed(vertical, gap, background, buttons):
        sizes = [background] + list(buttons)
        # Whole sizes within 16 bits go in as integers, which lets the target
        # check the placement in whole-number arithmetic as well.
        whole = all(float(v).is_integer() and -32768 <= v <= 32767 for pair in sizes for v in pair)
        pack = (lambda v: i16(int(v))) if whole else f32
        data = bytes([(1 if vertical else 0) | (2 if whole else 0)]) + i16(gap)
        for w, h in sizes:
            data += pack(w) + pack(h)
        return data

    three = [(100, 40)] * 3
    write("layout_fit", "column_of_three", seed(True, 10, (400, 300), three))
    write("layout_fit", "row_of_three", seed(False, 10, (400, 300), three))
    write("layout_fit", "lowered_six_times", seed(True, 20, (400, 260), [(100, 50)] * 4))
    write("layout_fit", "lowered_to_zero", seed(True, 10, (400, 300), [(100, 60)] * 5))
    write("layout_fit", "gap_zero_no_fit", seed(True, 0, (400, 100), [(100, 60)] * 2))
    write("layout_fit", "one_too_tall", seed(True, 5, (400, 100), [(50, 200)]))
    write("layout_fit", "exact_fit", seed(True, 0, (400, 136), [(100, 60)] * 2))
    write("layout_fit", "too_wide", seed(True, 10, (100, 300), [(200, 40)]))
    write("layout_fit", "row_too_tall", seed(False, 10, (400, 50), [(40, 100)]))
    write("layout_fit", "small_background", seed(True, 0, (32, 32), []))
    write("layout_fit", "rounded_widths", seed(True, 10, (400, 300), [(100.5, 40), (100.4, 40)]))
    write("layout_fit", "no_buttons_lowered", seed(True, 100, (10, 10), []))
    write("layout_fit", "tall_half_pixel", seed(False, 4, (320, 300), [(100, 100.5), (100, 50)]))
    write("layout_fit", "twenty", seed(False, 100, (1024, 768), [(48, 48)] * 20))
    write("layout_fit", "not_finite", seed(True, 50, (math.inf, float("nan")), [(float("nan"), math.inf), (-math.inf, 1)]))
    write("layout_fit", "huge_and_negative", seed(False, 32767, (-1e38, 3e38), [(3.4e38, -5), (1e-45, 1e30)]))
    write("layout_fit", "negative_gap", seed(True, -5, (400, 50), [(100, 60)]))
    write("layout_fit", "most_negative_gap", seed(False, -32768, (400, 300), [(100, 60)] * 3))
    # The same case as lowered_six_times, its whole sizes given as floats.
    write("layout_fit", "lowered_six_times_as_floats",
          bytes([1]) + i16(20) + b"".join(f32(v) for v in (400, 260) + (100, 50) * 4))


def menu_definition_parse():
    # Whole files: the golden ones, and variants one edit away from them.
    data = CORPUS.parent.parent / "data"
    for ini in sorted(data.glob("*.ini")):
        write("menu_definition_parse", ini.stem, ini.read_bytes())
    golden = (data / "two_buttons.ini").read_bytes()
    lines = golden.split(b"\r\n")
    def joined(ls):
        return b"\r\n".join(ls)
    write("menu_definition_parse", "comma", golden.replace(b"183.5", b"183,5").replace(b"8.25", b"8,25"))
    write("menu_definition_parse", "no_buttons", joined(lines[:27] + [b"", b"", b"", b""]))
    write("menu_definition_parse", "mixed_separators", golden.replace(b"8.25", b"8,25"))
    write("menu_definition_parse", "line_feeds_only", golden.replace(b"\r\n", b"\n"))
    write("menu_definition_parse", "one_line_short", golden[:-2])
    write("menu_definition_parse", "version_5_12_300",
          golden.replace(b"Version: 4.0.1", b"Version: 5.12.300"))
    write("menu_definition_parse", "out_of_range", joined(lines[:3] + [b"9"] + lines[4:]))


def main():
    if CORPUS.exists():
        shutil.rmtree(CORPUS)
    command_text()
    ini_name()
    menu_definition()
    bitmap_header()
    layout_fit()
    menu_definition_parse()


if __name__ == "__main__":
    main()
