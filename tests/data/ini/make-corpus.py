#!/usr/bin/env python3
"""Writes the corpus of awkward INI files that the differential test reads with both our reader and
GetPrivateProfileStringW. Run it from this folder after changing it; its output is kept in git."""
import pathlib

here = pathlib.Path(__file__).resolve().parent


def ansi(text):
    return text.encode("cp1251")


files = {
    "basic_crlf.ini": b"[options]\r\nHardwareType=1\r\nFilterType=0\r\nChannel1Gain=1.5\r\nLanguageSetting=ENG\r\n",
    "basic_lf.ini": b"[options]\nHardwareType=2\nFilterType=3\n[other]\nkey=value\n",
    "no_final_newline.ini": b"[s]\r\nfirst=1\r\nlast=end",
    "blanks_around_equals.ini": b"[s]\r\n  k1 = v1  \r\nk2\t=\tv2\t\r\n k3=  \r\nk4 =a b c\r\n\t[t]\t\r\nk=v\r\n",
    "duplicate_keys.ini": b"[s]\r\nk=first\r\nK=second\r\nk=third\r\n",
    "duplicate_sections.ini": b"[s]\r\na=1\r\n[t]\r\nb=2\r\n[S]\r\na=3\r\nc=4\r\n",
    "quoted_values.ini": b"[s]\r\nd=\"double\"\r\ns='single'\r\nm=\"mixed'\r\nlone=\"\r\n"
                         b"two=\"\"\r\nin=a\"b\"c\r\nsp=\"  padded  \"\r\nnest=\"\"x\"\"\r\nq1=\"a\r\n",
    "comments.ini": b"; leading comment\r\n[s]\r\n;k=commented\r\nk=real\r\n# hash=1\r\nhash=2\r\n"
                    b"  ;indented=3\r\n[;t]\r\nx=1\r\n",
    "empty_values.ini": b"[s]\r\nempty=\r\nblank=   \r\n=nokey\r\nafter=1\r\n",
    "key_without_equals.ini": b"[s]\r\nflag\r\nflag=1\r\nother\r\nlater=2\r\n",
    "section_headers.ini": b"[ spaced ]\r\na=1\r\n[tail] junk\r\nb=2\r\n[x]y]\r\nc=3\r\n[open\r\nd=4\r\n"
                           b"[]\r\ne=5\r\n[  ]\r\nf=6\r\n",
    "keys_before_section.ini": b"top=1\r\n[s]\r\nk=2\r\n",
    "cr_only.ini": b"[s]\rk=1\rj=2\r",
    "mixed_line_ends.ini": b"[s]\r\na=1\nb=2\r\n\r\n[t]\nc=3",
    "nul_bytes.ini": b"[s]\r\nk=ab\x00cd\r\nn\x00x=1\r\n[t\x00u]\r\nz=9\r\n",
    "ctrl_z.ini": b"[s]\r\nk=v\x1a\r\n\x1aj=w\r\n\x1a",
    "tabs_and_spaces.ini": b"\t[s]\r\n\tk\t=\tv\t\r\n\x0bj\x0c=\x0bw\r\n",
    "empty.ini": b"",
    "cp1251.ini": ansi("[Настройки]\r\nЯзык=Русский\r\nНомер=№5\r\nёж=Ёж\r\n[options]\r\nLanguageSetting=RUS\r\n"
                       "Врач=Петров П.П.\r\n"),
    "cp1251_all_bytes.ini": b"[s]\r\nhigh=" + bytes(range(0x80, 0x100)) + b"\r\nafter=1\r\n",
    "cp1251_nbsp.ini": b"[s]\r\nk=\xa0v\xa0\r\n\xa0j=w\r\n",
    "utf8_bom.ini": b"\xef\xbb\xbf" + "[Настройки]\r\nЯзык=Русский\r\n[options]\r\nLanguageSetting=ENG\r\n".encode(),
    "utf8_bom_only.ini": b"\xef\xbb\xbf",
    "utf8_without_bom.ini": "[s]\r\nk=Норма\r\n".encode(),
    "utf16le_bom.ini": b"\xff\xfe" + "[Настройки]\r\nЯзык=Русский\r\n[options]\r\nHardwareType=4\r\nk=\u3042\U0001F600\r\n"
                       .encode("utf-16-le"),
    "utf16le_odd_length.ini": b"\xff\xfe" + "[s]\r\nk=v".encode("utf-16-le") + b"x",
    "utf16le_bom_only.ini": b"\xff\xfe",
    "utf16be_bom.ini": b"\xfe\xff" + "[Настройки]\r\nЯзык=Русский\r\n[options]\r\nHardwareType=7\r\nk=\u3042\U0001F600\r\n"
                       .encode("utf-16-be"),
    "utf16be_bom_only.ini": b"\xfe\xff",
    "lang_file.ini": ansi("[OD_Messages]\r\nNormo=Normosthenic\r\nNORMO=second\r\nGip=\r\nSbo=wrong section\r\n"
                          "[OD_Common_Proc]\r\nsbo=FAILURE\r\n"),
}

long_lines = [b"[s]"]
for n in (2046, 2047, 2048, 2049, 3000):
    long_lines.append(b"plain%d=" % n + b"p" * n)
    long_lines.append(b"quoted%d=\"" % n + b"q" * n + b"\"")
    long_lines.append(b"single%d='" % n + b"s" * n + b"'")
long_lines.append(b"cyrillic2100=" + b"\xe6" * 2100)
files["long_values.ini"] = b"\r\n".join(long_lines) + b"\r\n"

for name, data in files.items():
    (here / name).write_bytes(data)
