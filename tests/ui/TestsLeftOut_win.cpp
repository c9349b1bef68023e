#include "TestsLeftOut.h"

// Each left out for what it needs that Windows under wine does not have. (The tests that need
// POSIX itself, FIFOs, signals, permission bits, symbolic links and names that are bytes, are
// not compiled for Windows at all.)
const char* TestsLeftOut()
{
    return "-"
           // They read the saved PDF with Poppler's tools or qpdf, or the ODT with Python, which
           // are Linux programs that cannot open a Windows path; under wine the batch's report is
           // compared with the Linux build's, text for text, by tests/windows/compare_outputs.py.
           "CalculationNoteFiles."
           "ThePdfIsFramedA4SheetsWithEmbeddedFontsAndItsContentsTellTheSheets:"
           "CalculationNoteFiles.TheOdtIsOpenDocumentTextWithIndicesPowersGreekAndBothDrawings:"
           "CalculationNoteFiles.TheResultsWindowPrintsTheNoteThroughThePreview:"
           "EditorNote.TheEditorPrintsTheNoteOfItsDesignAndItsExportWritesIt:"
           "Batch.ThePrintedSegmentsTableHoldsEveryClassedDiameterWhole:"
           "ExtremeSizes.EveryAcceptedDesignWritesAReportThatQpdfFindsSound:"
           "Batch.ACutterWidthBelowZeroIsReportedAndNoCutterIsDrawnWithIt:"
           "ResultsExport.ReportIsThePrintedPageWithItsDrawingsAsLinesAndTexts:"
           "ResultsExport.TheSecondPageIsTheCuttersDrawingWithNoTwoTextsOverlapping:"
           "PrintedPage.*:"
           "PrintReport.APdfFileThroughTheQtPrinterHoldsTheOnePageWithTheTableTexts:"
           "PrintReport.WithoutAPrinterTheErrorBoxOffersThePdf:"
           "PrintReport.TheSaveDialogAsksBeforeATypedNameReplacesAFileWithTheSuffix:"
           "PrintReport.TheMainWindowsCommandOnASystemWithoutAPrinter:"
           "PrintReport.TheResultsWindowPrintsThePageAndTheDrawingThroughThePrintPreview:"
           "Batch.TheTitleBlockStaysInsideThePageOfTwentySegments:"
           "ResultsExport.TheDrawingsPageIsItsSheetAtItsSizeAndNoWordMeetsALine:"
           "DrawingWords.TheSavedSignersSignTheExportedDrawingAndTheNote:"
           "CalculationNoteFiles.ThePdfDrawsTheWorkingDrawingsTextsOnTheSheetOfItsCaption:"
           "DrawingWords.TheDrawingsWordsAreAnUndoStepOfTheDesignAndReachTheSheet:"
           // and it sets the desktop's locale through LC_ALL and LANG, which Windows does not read
           "Batch.TheExportedPageWritesThePointInItsPicturesOnARussianDesktopToo:"
           // it gives the program its settings file through XDG_CONFIG_HOME; the program's
           // settings on Windows are the user's registry, which a test cannot give it apart
           "Batch.TheDrawingsAreSignedByThePeopleOfTheSettingsOrOfAFile:"
           // an X11 display that is not there; a Windows program always has its desktop
           "Batch.WithoutADisplayTheWindowsExitWithOneAndAClearMessage:"
           // the keys it lists are the bindings of Linux desktops (Qt's key bindings differ by
           // platform)
           "NumericEditShortcuts.ClaimsTheKeysAPlainLineEditClaims:"
           // pixel positions of glyphs as FreeType places them with fontconfig's hinting; the
           // offscreen platform on Windows has no fontconfig and places them a pixel apart
           "QtCanvasPixels.TextHangsFromTheTopLeftCornerOfItsCell:"
           "QtCanvasPixels.WithNoBrushTextKeepsTheBackgroundAndWithABrushFillsItsCell:"
           // two drawings of one picture compared pixel for pixel; under wine their glyphs
           // differ (not yet understood: see the closing notes)
           "BothKinds/TwentySegmentSurfaces.*";
}
