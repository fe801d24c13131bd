# Read by ctest after the test programs' discovered tests: gives every test its kinds, so that a
# person runs one kind by name (ctest -L e2e). A test is either unit or e2e; display, corpus and
# pictures come on top of that. The fixtures check the labels when ctest runs them
# (support/Labels.h), so a test that starts a session and is not listed here fails and says so.
# An entry names a whole suite (Suite) or one test (Suite.Test).

# Starts a host session with modules, or the grivet-host program.
set(e2e
  ApplyStyle BlocksInCells CellChanges CellMenu CellMenuPlaces ColorPopups DialogPlaceTest
  DisplayOption DisplayTest DrawingHandTest DynamicLinkerTest FileLocking FloatingPalettes
  GrivetElsewhere GrivetFrameTest GrivetToolbar HostFixture HostOsTest HostProgram
  HostProgramFailure HostScript KilledSave LivePreview OpenTemplate PalettePictures
  PalettePicturesInTheModule PopupKeys Popups RefusedModuleTest Sample SaveTemplate
  ScreenFollowsTest ServerBehaviour TableCommandsProgram TableCommandsTest TemplateDatabaseTest
  ToolbarCommand ToolbarInFrame ToolbarKeyboard UndoByPerson UndoCommands VersionCheck)
# Needs a desktop: Xvfb and xdotool.
set(display DisplayTest)
# Needs the optional corpus beside the repository: sample drawings or the independent checks.
set(corpus
  Demo Sample SavedTablesTest
  BlocksInCells.TheSavedDrawingPassesTheIndependentTableCheck
  KeptContent.KeptDataFollowsTheDrawingAndGroupsLoseErasedMembers
  KeptContent.WhatAFileGetsWrongIsRepairedAndNoted
  TableRecords.DataKeptForLaterGenerationsGoesOnceTheTableChanges
  TemplateDatabaseTest.OtherProgramsReadEveryTemplateAsANamedBlockInsertedAtTheOrigin)
# Compares what was drawn with a golden picture; scripts/update-goldens.sh runs these.
set(pictures
  Demo PalettePictures
  ApplyStyle.TheChosenStyleGivesThePickedTableItsLookInTheDrawingAndInTheFile
  BlocksInCells.GoldenDialogs
  ColorDialogTest.TheDialogShowsEveryIndexColourAndMarksTheOneChosen
  DrawingTest.GoldenCaptionCloseButtonsNormalAndPushed
  FormDialogTest.TheGoldenPictureOfTheDialogShowsFrameCaptionControlsAndFocus
  GrivetToolbar.GoldenToolbarFloatingAndDocked
  HostScript.GoldenDemoWindowDrivenByActionLines
  LineWeightComboTest.TheOpenListDrawsEachWeightAsALineOfItsWidthBesideItsName
  MenuTest.TheGoldenPictureShowsItemBitmapsChecksAndGreyedItems
  OpenTemplate.TheSortedListPreviewsTheSelectionAndPlacesItTwiceAsIndependentTables
  SaveTemplate.TheSettingDialogMakesANewDatabaseAtOnceAndStoresItsPathOnlyOnOk
  SaveTemplate.ThePreviewFramesThePickedTableAndKeepsEnterAndEscapeFromTheDialog
  ScreenTest.GoldenCaptionedWindowsActiveAndInactive
  ToolbarInFrame.GoldenFrameWithTheDockedToolbar
  ToolbarTest.TheGoldenPictureShowsFlatButtonsSeparatorsAndArrows
  VersionCheck.TheLatestPublishedVersionIsShownWithTheLinkAfterAConnectingStateWithBothButtonsDisabled)

cmake_policy(PUSH)
cmake_policy(VERSION 3.25)
get_cmake_property(variables VARIABLES)
foreach(variable IN LISTS variables)
  if(NOT variable MATCHES "^test_.+_TESTS$")
    continue()
  endif()
  foreach(test IN LISTS ${variable})
    # [Prefix/]Suite.Test[/Parameter][  # comment] gives Suite and Suite.Test.
    if(NOT test MATCHES "^([^ ./]+/)?(([^ ./]+)\\.[^ /]+)")
      continue()
    endif()
    set(suite ${CMAKE_MATCH_3})
    set(name ${CMAKE_MATCH_2})
    set(labels unit)
    if(suite IN_LIST e2e OR name IN_LIST e2e)
      set(labels e2e)
    endif()
    foreach(kind display corpus pictures)
      if(suite IN_LIST ${kind} OR name IN_LIST ${kind})
        list(APPEND labels ${kind})
      endif()
    endforeach()
    list(JOIN labels "," given)
    set_tests_properties("${test}" PROPERTIES LABELS "${labels}"
      ENVIRONMENT_MODIFICATION "GRIVET_TEST_LABELS=set:${given}")
  endforeach()
endforeach()
cmake_policy(POP)
