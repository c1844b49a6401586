from workshop.checks import upward_includes


def test_only_upward_includes_are_reported(tmp_path):
    (tmp_path / "text" / "fields").mkdir(parents=True)
    includes = ["graphics/pen.h", "docwin/undo.h", "res/shell.h", "designs/model.h"]
    (tmp_path / "text" / "fields" / "a.cpp").write_text("".join(f'#include "{name}"\n' for name in includes))
    assert list(upward_includes(tmp_path)) == ['src/text/fields/a.cpp: #include "designs/model.h" points up']
