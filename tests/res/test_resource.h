// Numbers of the test resource script.
#pragma once

// Ties the script to the tests by number; steps such as "type 1001" or "select 1006" spell the
// numbers out as text, so renumbering a control means changing those steps as well.
#define IDD_TEST 200
#define IDC_NAME 1001
#define IDC_COUNT 1002
#define IDC_SCALE 1003
#define IDC_VISIBLE 1004
#define IDC_KIND 1005
#define IDC_ITEMS 1006
#define IDC_FRAME 1007
#define IDR_TEST_MENU 300
#define ID_TEST_FIRST 40001
#define ID_TEST_SECOND (ID_TEST_FIRST + 1)
#define ID_TEST_INNER 40010
#define IDR_TEST_TOOLBAR 400
#define IDS_TEST_PLAIN 500
#define IDS_TEST_ESCAPES 501
#define IDS_TEST_WIDE 502
#define IDD_KEYS 210
#define IDC_FIRST 1101
#define IDC_SECOND 1102
#define IDC_SKIPPED 1103
#define IDC_APPLY 1104
#define IDD_FORM 220
#define IDC_RATIO 1008
#define IDI_TEST 600
#define IDR_TEST_PAGE 601
#define IDD_HTML 230
