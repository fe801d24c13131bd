// Resource numbers of the control-bar test module.
#define IDR_TESTBAR 300
#define ID_BAR_LINE 40001
#define ID_BAR_COLOUR 40002
#define ID_BAR_ERASE 40003
#define ID_BAR_UNDO 40004
