// Numbers of the plug-in's resources and commands.
#pragma once

#define IDS_GRIVET_MODULE 101

// HTML page the demo dialog opens with.
#define IDR_HTML_DEMO 103

// Pictures.
#define IDB_TOOLBAR_IMAGES 204

// Dialogs.
#define IDD_DEMO_HTML 227
#define IDD_ABOUT 228
#define IDC_ABOUT_PRODUCT 1001
#define IDC_ABOUT_VERSION 1002
#define IDC_ABOUT_COPYRIGHT 1003

// The toolbar and the Insert Table menu.
#define IDR_GRIVET_TOOLBAR 11111
#define IDR_INSERT_TABLE_MENU 11112

// Toolbar buttons.
#define ID_MATCH_CELL 52765
#define ID_LINE_WEIGHT 52766
#define ID_BORDER_COLOR 52767
#define ID_CELLS_BORDER 52768
#define ID_FONT_COLOR 52779
#define ID_SIZE_ROWS_EQUALLY 52780
#define ID_SIZE_COLUMNS_EQUALLY 52781
#define ID_SHADING_COLOR 52784
#define ID_INSERT_BLOCK 52785
#define ID_ALIGNMENT 52786
#define ID_PROPERTIES 52787
#define ID_INSERT_TABLE 52772
#define ID_MERGE_CELLS 52774
#define ID_UNMERGE_CELLS 52776
#define ID_OPEN_TEMPLATE 32770
#define ID_SAVE_TEMPLATE 32771
#define ID_APPLY_STYLE 32772

// Items of the Insert Table menu.
#define ID_INSERT_COLUMNS_LEFT 52770
#define ID_INSERT_COLUMNS_RIGHT 52771
#define ID_INSERT_ROWS_ABOVE 52773
#define ID_INSERT_ROWS_BELOW 52775
#define ID_INSERT_TABLE_COMMAND 52777
#define ID_DELETE_COLUMNS 231
#define ID_DELETE_ROWS 232

// ---- Version check
// The LiveUpdate dialog is named "{69266874-6833-4FFE-A799-B8EA074D8807}".
#define IDC_CHECK_UP 202
#define IDC_UPDATE_STATUS 203
#define IDC_UPDATE_LINK_PLACE 205
#define IDC_UPDATE_DOWNLOAD_HINT 206
#define IDC_HYPERLINK 20019

// ---- Blocks in cells
// The Insert Block dialog.
#define IDD_INSERT_BLOCK 201
#define IDC_BLOCK_NAME 203
#define IDC_BLOCK_AUTOFIT 204
#define IDC_CELL_ALIGNMENT 206
#define IDC_BLOCK_SCALE 207
#define IDC_BLOCK_ROTATION 208
// The Edit Attributes dialog: the block's name, eight rows of label and value, and the paging
// buttons. The value edits are not numbered in row order.
#define IDD_EDIT_ATTRIBUTES 202
#define IDC_ATT_VALUE7 210
#define IDC_ATT_VALUE3 211
#define IDC_ATT_VALUE2 212
#define IDC_ATT_VALUE1 213
#define IDC_ATT_VALUE6 214
#define IDC_ATT_VALUE4 215
#define IDC_ATT_VALUE8 216
#define IDC_ATT_VALUE5 217
#define IDC_ATT_BLOCK_NAME 218
#define IDC_ATT_LABEL1 219
#define IDC_ATT_LABEL2 220
#define IDC_ATT_LABEL3 221
#define IDC_ATT_LABEL4 222
#define IDC_ATT_LABEL5 223
#define IDC_ATT_LABEL6 224
#define IDC_ATT_LABEL7 225
#define IDC_ATT_LABEL8 226
#define IDC_ATT_PREVIOUS 227
#define IDC_ATT_NEXT 228

// ---- Palettes
// The drop-down popups: empty templates that lay themselves out.
#define IDD_BORDER_POPUP 130
#define IDD_COLOR_POPUP 206
#define IDD_ALIGN_POPUP 208
// The floating palettes they tear off into.
#define IDD_COLOR_PICKER 200
#define IDD_ALIGN_PICKER 203
#define IDD_BORDER_PICKER 207
// Their controls: the hidden static whose rectangle is the caption strip, the buttons.
#define IDC_PALETTE_STRIP 1001
#define IDC_PALETTE_LINE 1004
#define IDC_COLOR_DEFAULT 200
#define IDC_COLOR_CUSTOM 201
#define IDC_COLOR_FIRST_SWATCH 202
#define IDC_COLOR_LAST_SWATCH 241
#define IDC_BORDER_FIRST_STYLE 1005
#define IDC_BORDER_LAST_STYLE 1014
#define IDC_ALIGN_FIRST 1015
#define IDC_ALIGN_LAST 1023

// ---- Templates and styles
#define IDI_PICK_TABLE 221
#define IDD_TEMPLATE_OPEN 222
#define IDD_TABLE_STYLE 223
#define IDD_TEMPLATE_SAVE 20020
#define IDC_TEMPLATE_NAME 229
#define IDC_PICK_TABLE 230
#define IDC_TEMPLATE_PREVIEW 232
#define IDC_TEMPLATE_LIST 233
#define IDC_STYLE_LIST 234
#define IDC_DELETE_TEMPLATE 246
#define IDC_DB_LOCATION 247
#define IDC_DB_BROWSE 248
