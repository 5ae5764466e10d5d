<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>BookDrop</name>
    <message>
        <source>Only one book can be loaded at a time. Drop a single text file on the window to load it.</source>
        <translation>Es kann nur ein Buch auf einmal geladen werden. Ziehen Sie eine einzelne Textdatei auf das Fenster, um sie zu laden.</translation>
    </message>
    <message>
        <source>%1 is not a file on this computer, so it cannot be loaded. Save it as a text file first, then drop that file on the window.</source>
        <translation>%1 ist keine Datei auf diesem Computer und kann daher nicht geladen werden. Speichern Sie sie zuerst als Textdatei und ziehen Sie dann diese Datei auf das Fenster.</translation>
    </message>
    <message>
        <source>%1 holds a zero byte, which no file name on this computer can hold, so nothing was loaded.</source>
        <translation>%1 enthält ein Nullbyte, das kein Dateiname auf diesem Computer enthalten kann; daher wurde nichts geladen.</translation>
    </message>
    <message>
        <source>%1 is a folder. Drop a single text file on the window to load it.</source>
        <translation>%1 ist ein Ordner. Ziehen Sie eine einzelne Textdatei auf das Fenster, um sie zu laden.</translation>
    </message>
    <message>
        <source>%1 is on the computer %2, not on this one, so it cannot be loaded. Copy it to this computer first, then drop the copy on the window.</source>
        <translation>%1 liegt auf dem Computer %2, nicht auf diesem, und kann daher nicht geladen werden. Kopieren Sie die Datei zuerst auf diesen Computer und ziehen Sie dann die Kopie auf das Fenster.</translation>
    </message>
</context>
<context>
    <name>BookletPrinting</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>No Text File Selected</source>
        <translation>Keine Textdatei ausgewählt</translation>
    </message>
    <message>
        <source>Printing was cancelled: nothing of the booklet was printed.</source>
        <translation>Das Drucken wurde abgebrochen: Vom Heft wurde nichts gedruckt.</translation>
    </message>
    <message>
        <source>The backs were not printed. The fronts went to the printer.</source>
        <translation>Die Rückseiten wurden nicht gedruckt. Die Vorderseiten gingen an den Drucker.</translation>
    </message>
    <message>
        <source>Printing was cancelled: the fronts went to the printer, the backs were not printed.</source>
        <translation>Das Drucken wurde abgebrochen: Die Vorderseiten gingen an den Drucker, die Rückseiten wurden nicht gedruckt.</translation>
    </message>
    <message>
        <source>%1: %2, %3 pages on %4 sheet sides</source>
        <translation>%1: %2, %3 Seiten auf %4 Blattseiten</translation>
    </message>
    <message>
        <source> (the preview shows the first %1; printing prints them all)</source>
        <translation> (die Vorschau zeigt die ersten %1; gedruckt werden alle)</translation>
    </message>
    <message>
        <source>One Side at a Time</source>
        <translation>Erst Vorder-, dann Rückseiten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Print the Backs</source>
        <translation>Rückseiten drucken</translation>
    </message>
    <message>
        <source>Print the Backs Last to First</source>
        <translation>Rückseiten von hinten nach vorn drucken</translation>
    </message>
    <message>
        <source>How does the paper go through the printer?

Both Sides by the Printer: the printer prints both sides of each sheet itself, turning it over on the short edge.

One Side at a Time: first the fronts of all sheets are printed; then you turn the printed stack over and put it back into the printer, and the backs are printed.

Print a Test Sheet: one sheet, printed on both sides one side at a time, shows how your printer takes a turned-over stack back, before the booklet is printed.</source>
        <translation>Wie läuft das Papier durch den Drucker?

„Drucker druckt beidseitig“: Der Drucker bedruckt selbst beide Seiten jedes Blattes und wendet es dabei an der kurzen Kante.

„Erst Vorder-, dann Rückseiten“: Zuerst werden die Vorderseiten aller Blätter gedruckt; dann drehen Sie den gedruckten Stapel um und legen ihn wieder in den Drucker, und die Rückseiten werden gedruckt.

„Testblatt drucken“: Ein Blatt, nacheinander auf beiden Seiten bedruckt, zeigt, wie Ihr Drucker einen umgedrehten Stapel wieder einzieht, bevor das Heft gedruckt wird.</translation>
    </message>
    <message>
        <source>The front of the sheet comes first, then its back: one side at a time prints them in two passes.</source>
        <translation>Zuerst kommt die Vorderseite des Blattes, dann seine Rückseite: „Erst Vorder-, dann Rückseiten“ druckt sie in zwei Durchgängen.</translation>
    </message>
    <message numerus="yes">
        <source>The fronts of the %Ln sheets come first (pages 1 to %Ln of the preview), then their backs: one side at a time prints them in two passes, the stack turned over between them.</source>
        <translation>
            <numerusform>Zuerst kommt die Vorderseite des Blattes (Seite 1 der Vorschau), dann seine Rückseite: „Erst Vorder-, dann Rückseiten“ druckt sie in zwei Durchgängen, dazwischen wird das Blatt umgedreht.</numerusform>
            <numerusform>Zuerst kommen die Vorderseiten der %Ln Blätter (Seiten 1 bis %Ln der Vorschau), dann ihre Rückseiten: „Erst Vorder-, dann Rückseiten“ druckt sie in zwei Durchgängen, dazwischen wird der Stapel umgedreht.</numerusform>
        </translation>
    </message>
    <message>
        <source>This preview shows the first %1 of the %2 sheet sides; printing prints them all.</source>
        <translation>Diese Vorschau zeigt die ersten %1 der %2 Blattseiten; gedruckt werden alle.</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; cannot print on both sides of the paper: each sheet side of the booklet would come out on a sheet of its own.</source>
        <translation>Der Drucker „%1“ kann das Papier nicht beidseitig bedrucken: Jede Blattseite des Heftes käme auf ein eigenes Blatt.</translation>
    </message>
    <message>
        <source>

One Side at a Time prints the fronts, then asks you to turn the stack over and prints the backs. Print Anyway sends the booklet as the print dialog is set.</source>
        <translation>

„Erst Vorder-, dann Rückseiten“ druckt die Vorderseiten, bittet Sie dann, den Stapel umzudrehen, und druckt die Rückseiten. „Trotzdem drucken“ sendet das Heft so, wie der Druckdialog eingestellt ist.</translation>
    </message>
    <message>
        <source>Print Anyway</source>
        <translation>Trotzdem drucken</translation>
    </message>
    <message>
        <source>The back was not printed. The front went to the printer.</source>
        <translation>Die Rückseite wurde nicht gedruckt. Die Vorderseite ging an den Drucker.</translation>
    </message>
    <message>
        <source>pages %1 and %2</source>
        <translation>den Seiten %1 und %2</translation>
    </message>
    <message>
        <source>The front of the sheet with %1 went to the printer.

When it has come out, turn it over, keeping the top of the printed pages at the top, and put it back into the paper tray the way the blank paper went in.</source>
        <translation>Die Vorderseite des Blattes mit %1 ging an den Drucker.

Wenn es herausgekommen ist, drehen Sie es um, wobei der obere Rand der gedruckten Seiten oben bleibt, und legen Sie es so in das Papierfach zurück, wie das leere Papier eingelegt war.</translation>
    </message>
    <message>
        <source>Print the Back</source>
        <translation>Rückseite drucken</translation>
    </message>
    <message numerus="yes">
        <source>The fronts of the %Ln sheets%1 went to the printer.

When all of them have come out, turn the printed stack over, keeping the top of the printed pages at the top, and put it back into the paper tray the way the blank paper went in.

If the sheet with %2 will go through the printer first, choose Print the Backs. If it will go through last, choose Print the Backs Last to First.</source>
        <translation>
            <numerusform>Die Vorderseite des Blattes%1 ging an den Drucker.

Wenn es herausgekommen ist, drehen Sie den gedruckten Stapel um, wobei der obere Rand der gedruckten Seiten oben bleibt, und legen Sie ihn so in das Papierfach zurück, wie das leere Papier eingelegt war.

Läuft das Blatt mit %2 zuerst durch den Drucker, wählen Sie „Rückseiten drucken“. Läuft es zuletzt durch, wählen Sie „Rückseiten von hinten nach vorn drucken“.</numerusform>
            <numerusform>Die Vorderseiten der %Ln Blätter%1 gingen an den Drucker.

Wenn alle herausgekommen sind, drehen Sie den gedruckten Stapel um, wobei der obere Rand der gedruckten Seiten oben bleibt, und legen Sie ihn so in das Papierfach zurück, wie das leere Papier eingelegt war.

Läuft das Blatt mit %2 zuerst durch den Drucker, wählen Sie „Rückseiten drucken“. Läuft es zuletzt durch, wählen Sie „Rückseiten von hinten nach vorn drucken“.</numerusform>
        </translation>
    </message>
    <message>
        <source>The PDF file &quot;%1&quot; holds the sheet sides for printing one side at a time: </source>
        <translation>Die PDF-Datei „%1“ enthält die Blattseiten für den Druck einer Seite nach der anderen: </translation>
    </message>
    <message>
        <source>pages 1 to %1 of the file are the fronts, pages %2 to %3 the backs.

To print it: print pages 1 to %1 on one side of the paper. When they have all come out, turn the printed stack over, keeping the top of the printed pages at the top, and put it back into the paper tray the way the blank paper went in. Then print pages %2 to %3, in reverse order if the sheet printed first will go through the printer last.</source>
        <translation>Die Seiten 1 bis %1 der Datei sind die Vorderseiten, die Seiten %2 bis %3 die Rückseiten.

So drucken Sie sie: Drucken Sie die Seiten 1 bis %1 auf eine Seite des Papiers. Wenn alle herausgekommen sind, drehen Sie den gedruckten Stapel um, wobei der obere Rand der gedruckten Seiten oben bleibt, und legen Sie ihn so in das Papierfach zurück, wie das leere Papier eingelegt war. Drucken Sie dann die Seiten %2 bis %3, in umgekehrter Reihenfolge, wenn das zuerst gedruckte Blatt zuletzt durch den Drucker läuft.</translation>
    </message>
    <message>
        <source>it holds fronts only; print them on one side of the paper.</source>
        <translation>sie enthält nur Vorderseiten; drucken Sie sie auf eine Seite des Papiers.</translation>
    </message>
    <message>
        <source>it holds backs only; print them on the back of the printed fronts.</source>
        <translation>sie enthält nur Rückseiten; drucken Sie sie auf die Rückseite der gedruckten Vorderseiten.</translation>
    </message>
    <message>
        <source>Print Booklet</source>
        <translation>Heft drucken</translation>
    </message>
    <message>
        <source>The print dialog was left set to print on one side of the paper only (Double Sided Printing under Options): each sheet side of the booklet would come out on a sheet of its own.</source>
        <translation>Der Druckdialog ist darauf eingestellt, nur eine Seite des Papiers zu bedrucken (Beidseitiger Druck unter Optionen): jede Blattseite des Hefts käme auf ein eigenes Blatt.</translation>
    </message>
    <message>
        <source>The print dialog was left set to turn the paper on its long edge (Double Sided Printing under Options): the backs would come out upside down.</source>
        <translation>Der Druckdialog ist darauf eingestellt, das Papier an der langen Kante zu wenden (Beidseitiger Druck unter Optionen): die Rückseiten stünden auf dem Kopf.</translation>
    </message>
    <message>
        <source>&amp;Both Sides by the Printer</source>
        <translation>Drucker druckt &amp;beidseitig</translation>
    </message>
    <message>
        <source>&amp;One Side at a Time</source>
        <translation>&amp;Erst Vorder-, dann Rückseiten</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Print a &amp;Test Sheet</source>
        <translation>&amp;Testblatt drucken</translation>
    </message>
    <message>
        <source>Printing the booklet…</source>
        <translation>Das Heft wird gedruckt …</translation>
    </message>
    <message>
        <source>Printing the booklet: sheet side %1 of %2</source>
        <translation>Das Heft wird gedruckt: Blattseite %1 von %2</translation>
    </message>
    <message>
        <source>Printing the front…</source>
        <translation>Die Vorderseite wird gedruckt …</translation>
    </message>
    <message>
        <source>Printing the fronts…</source>
        <translation>Die Vorderseiten werden gedruckt …</translation>
    </message>
    <message>
        <source>Printing the front: sheet side %1 of %2</source>
        <translation>Die Vorderseite wird gedruckt: Blattseite %1 von %2</translation>
    </message>
    <message>
        <source>Printing the fronts: sheet side %1 of %2</source>
        <translation>Die Vorderseiten werden gedruckt: Blattseite %1 von %2</translation>
    </message>
    <message>
        <source>Printing the back…</source>
        <translation>Die Rückseite wird gedruckt …</translation>
    </message>
    <message>
        <source>Printing the backs…</source>
        <translation>Die Rückseiten werden gedruckt …</translation>
    </message>
    <message>
        <source>Printing the back: sheet side %1 of %2</source>
        <translation>Die Rückseite wird gedruckt: Blattseite %1 von %2</translation>
    </message>
    <message>
        <source>Printing the backs: sheet side %1 of %2</source>
        <translation>Die Rückseiten werden gedruckt: Blattseite %1 von %2</translation>
    </message>
    <message>
        <source>The print dialog was set to print the odd pages only (Page Set under Options): that would put the sides of different sheets on one sheet. Nothing was printed.

Choose All Pages under Page Set, and to print some sheets again, a range of pages.</source>
        <translation>Der Druckdialog war darauf eingestellt, nur die ungeraden Seiten zu drucken (unter „Optionen“): Damit kämen Seiten verschiedener Blätter auf ein Blatt. Es wurde nichts gedruckt.

Wählen Sie dort „Alle Seiten“, und um einige Blätter neu zu drucken, einen Seitenbereich.</translation>
    </message>
    <message>
        <source>The print dialog was set to print the even pages only (Page Set under Options): that would put the sides of different sheets on one sheet. Nothing was printed.

Choose All Pages under Page Set, and to print some sheets again, a range of pages.</source>
        <translation>Der Druckdialog war darauf eingestellt, nur die geraden Seiten zu drucken (unter „Optionen“): Damit kämen Seiten verschiedener Blätter auf ein Blatt. Es wurde nichts gedruckt.

Wählen Sie dort „Alle Seiten“, und um einige Blätter neu zu drucken, einen Seitenbereich.</translation>
    </message>
    <message>
        <source>Side %1 belongs to sheet %2: the sheet will be printed, front and back.</source>
        <translation>Blattseite %1 gehört zu Blatt %2: Das Blatt wird gedruckt, Vorder- und Rückseite.</translation>
    </message>
    <message>
        <source>Sides %1 to %2 belong to sheet %3: the sheet will be printed, front and back.</source>
        <translation>Die Blattseiten %1 bis %2 gehören zu Blatt %3: Das Blatt wird gedruckt, Vorder- und Rückseite.</translation>
    </message>
    <message>
        <source>Sides %1 to %2 belong to sheets %3 and %4: both sheets will be printed, fronts and backs.</source>
        <translation>Die Blattseiten %1 bis %2 gehören zu den Blättern %3 und %4: Beide Blätter werden gedruckt, Vorder- und Rückseiten.</translation>
    </message>
    <message numerus="yes">
        <source>Sides %1 to %2 lie on sheets %3 to %4: all %Ln sheets will be printed, fronts and backs.</source>
        <translation>
            <numerusform>Die Blattseiten %1 bis %2 liegen auf den Blättern %3 bis %4: Das Blatt wird gedruckt, Vorder- und Rückseite.</numerusform>
            <numerusform>Die Blattseiten %1 bis %2 liegen auf den Blättern %3 bis %4: Alle %Ln Blätter werden gedruckt, Vorder- und Rückseiten.</numerusform>
        </translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Done: sheet %1 was printed again. Put it back in its place in the stack, then nest the sheets and fold them.</source>
        <translation>Fertig: Blatt %1 wurde neu gedruckt. Legen Sie es an seinen Platz im Stapel zurück, dann legen Sie die Blätter ineinander und falten sie.</translation>
    </message>
    <message>
        <source>Done: sheets %1 to %2 were printed again. Put them back in their places in the stack, then nest the sheets and fold them.</source>
        <translation>Fertig: Die Blätter %1 bis %2 wurden neu gedruckt. Legen Sie sie an ihre Plätze im Stapel zurück, dann legen Sie die Blätter ineinander und falten sie.</translation>
    </message>
    <message numerus="yes">
        <source>Done: %Ln sheets in %1. Fold each section on its own: lay its sheets with its last and first page outside (pages %2 and 1 for the first section), nest them, fold. Then stack the folded sections in order.</source>
        <translation>
            <numerusform>Fertig: %Ln Blatt in %1. Falten Sie jede Lage für sich: Legen Sie ihre Blätter ineinander, ihre letzte und erste Seite außen (Seiten %2 und 1 bei der ersten Lage), und falten Sie sie. Dann stapeln Sie die gefalteten Lagen der Reihe nach.</numerusform>
            <numerusform>Fertig: %Ln Blätter in %1. Falten Sie jede Lage für sich: Legen Sie ihre Blätter ineinander, ihre letzte und erste Seite außen (Seiten %2 und 1 bei der ersten Lage), und falten Sie sie. Dann stapeln Sie die gefalteten Lagen der Reihe nach.</numerusform>
        </translation>
    </message>
    <message>
        <source>Done: 1 sheet. Fold it with pages %1 and 1 outside.</source>
        <translation>Fertig: 1 Blatt. Falten Sie es so, dass die Seiten %1 und 1 außen liegen.</translation>
    </message>
    <message numerus="yes">
        <source>Done: %Ln sheets. Lay them with pages %1 and 1 outside, nest them, fold.</source>
        <translation>
            <numerusform>Fertig: %Ln Blatt. Legen Sie es mit den Seiten %1 und 1 außen und falten Sie es.</numerusform>
            <numerusform>Fertig: %Ln Blätter. Legen Sie sie ineinander, die Seiten %1 und 1 außen, und falten Sie sie.</numerusform>
        </translation>
    </message>
    <message>
        <source>Done: the booklet went into the PDF file &quot;%1&quot;. Print it on both sides of the paper, turning the sheets on the short edge.</source>
        <translation>Fertig: Das Heft steht in der PDF-Datei „%1“. Drucken Sie sie beidseitig, die Blätter an der kurzen Kante gewendet.</translation>
    </message>
    <message>
        <source>The test sheet went to the printer: its back says which choice to take for the booklet&apos;s backs. Go on with the booklet, or choose Cancel.

</source>
        <translation>Das Testblatt ging an den Drucker: Seine Rückseite sagt, welche Wahl für die Rückseiten des Hefts die richtige ist. Drucken Sie nun das Heft, oder wählen Sie „Abbrechen“.

</translation>
    </message>
    <message>
        <source>%1 × %2 mm pages</source>
        <translation>Seiten von %1 × %2 mm</translation>
    </message>
    <message>
        <source>%1, %2 × %3 mm pages</source>
        <translation>%1, Seiten von %2 × %3 mm</translation>
    </message>
    <message>
        <source> Turn the Backs sends it so too, with every back turned half a turn, so that the backs come out upright.</source>
        <translation> „Rückseiten drehen“ sendet es ebenso, jede Rückseite aber um eine halbe Drehung gedreht, sodass die Rückseiten aufrecht herauskommen.</translation>
    </message>
    <message>
        <source>Turn the Backs</source>
        <translation>Rückseiten drehen</translation>
    </message>
    <message>
        <source>

If this printer brings backs out upside down (as a test sheet shows), choose Turn the Back: it is then printed turned half a turn.</source>
        <translation>

Bringt dieser Drucker Rückseiten auf dem Kopf heraus (wie ein Testblatt zeigt), wählen Sie „Rückseite drehen“: Sie wird dann um eine halbe Drehung gedreht gedruckt.</translation>
    </message>
    <message>
        <source>Turn the Back</source>
        <translation>Rückseite drehen</translation>
    </message>
    <message>
        <source>If the sheet with %1 will go through the printer first, choose Print the Backs. If it will go through last, choose Print the Backs Last to First.</source>
        <translation>Läuft das Blatt mit %1 zuerst durch den Drucker, wählen Sie „Rückseiten drucken“. Läuft es zuletzt durch, wählen Sie „Rückseiten von hinten nach vorn drucken“.</translation>
    </message>
    <message>
        <source>

If this printer brings backs out upside down (as a test sheet shows), choose Turn the Backs: they are then printed turned half a turn.</source>
        <translation>

Bringt dieser Drucker Rückseiten auf dem Kopf heraus (wie ein Testblatt zeigt), wählen Sie „Rückseiten drehen“: Sie werden dann um eine halbe Drehung gedreht gedruckt.</translation>
    </message>
    <message>
        <source>The backs will be printed turned half a turn.

</source>
        <translation>Die Rückseiten werden um eine halbe Drehung gedreht gedruckt.

</translation>
    </message>
    <message>
        <source>Done: the booklet went into the PDF file &quot;%1&quot;. Print it on both sides of the paper, turning the sheets on the long edge: its backs are turned for that.</source>
        <translation>Fertig: Das Heft steht in der PDF-Datei „%1“. Drucken Sie sie beidseitig, die Blätter an der langen Kante gewendet: Seine Rückseiten sind dafür gedreht.</translation>
    </message>
    <message>
        <source>The print dialog was left set to turn the paper on its short edge (Double Sided Printing under Options), but Booklet Layout turns the backs for a printer that turns it on its long edge: the backs would come out upside down.</source>
        <translation>Der Druckdialog ist darauf eingestellt, das Papier an der kurzen Kante zu wenden (Beidseitiger Druck unter Optionen), aber „Heftlayout“ dreht die Rückseiten für einen Drucker, der es an der langen Kante wendet: die Rückseiten stünden auf dem Kopf.</translation>
    </message>
    <message>
        <source> Print Backs Upright sends it so too, with the backs not turned.</source>
        <translation> „Rückseiten aufrecht drucken“ sendet es ebenso, die Rückseiten aber nicht gedreht.</translation>
    </message>
    <message>
        <source>Print Backs Upright</source>
        <translation>Rückseiten aufrecht drucken</translation>
    </message>
    <message>
        <source>How does the paper go through the printer?

Both Sides by the Printer: the printer prints both sides of each sheet itself, turning it over on the long edge, as the backs are turned for in Booklet Layout.

One Side at a Time: first the fronts of all sheets are printed; then you turn the printed stack over and put it back into the printer, and the backs are printed.

Print a Test Sheet: one sheet, printed on both sides one side at a time, shows how your printer takes a turned-over stack back, before the booklet is printed.</source>
        <translation>Wie läuft das Papier durch den Drucker?

„Drucker druckt beidseitig“: Der Drucker bedruckt selbst beide Seiten jedes Blattes und wendet es dabei an der langen Kante, wofür die Rückseiten im „Heftlayout“ gedreht sind.

„Erst Vorder-, dann Rückseiten“: Zuerst werden die Vorderseiten aller Blätter gedruckt; dann drehen Sie den gedruckten Stapel um und legen ihn wieder in den Drucker, und die Rückseiten werden gedruckt.

„Testblatt drucken“: Ein Blatt, nacheinander auf beiden Seiten bedruckt, zeigt, wie Ihr Drucker einen umgedrehten Stapel wieder einzieht, bevor das Heft gedruckt wird.</translation>
    </message>
</context>
<context>
    <name>Copies</name>
    <message numerus="yes">
        <source>%n copies are set for this run (in Printer Setup or the print dialog): every sheet side will be printed %n times.</source>
        <translation>
            <numerusform>%n Exemplar ist für diese Sitzung eingestellt (in der Druckereinrichtung oder im Druckdialog): Jede Blattseite wird %n-mal gedruckt.</numerusform>
            <numerusform>%n Exemplare sind für diese Sitzung eingestellt (in der Druckereinrichtung oder im Druckdialog): Jede Blattseite wird %n-mal gedruckt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Print %n Copies</source>
        <translation>
            <numerusform>%n Exemplar drucken</numerusform>
            <numerusform>%n Exemplare drucken</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CutRowCount</name>
    <message>
        <source>Counting the rows that will be cut: sheet side %1 of %2</source>
        <translation>Zähle die Zeilen, die abgeschnitten werden: Blattseite %1 von %2</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CutRows</name>
    <message>
        <source>1 row is longer than the page and will be cut; it is on page %1.</source>
        <translation>1 Zeile ist länger als die Seite und wird abgeschnitten; sie steht auf Seite %1.</translation>
    </message>
    <message>
        <source>%1 rows are longer than the page and will be cut; the first is on page %2.</source>
        <translation>%1 Zeilen sind länger als die Seite und werden abgeschnitten; die erste steht auf Seite %2.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Print Anyway</source>
        <translation>Trotzdem drucken</translation>
    </message>
    <message>
        <source>Wrap Long Lines</source>
        <translation>Lange Zeilen umbrechen</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Long lines are now wrapped into rows that fit the page, and nothing was printed. Look over the pages, then print again.</source>
        <translation>Lange Zeilen werden jetzt in Zeilen umbrochen, die auf die Seite passen; gedruckt wurde nichts. Sehen Sie die Seiten durch und drucken Sie dann noch einmal.</translation>
    </message>
</context>
<context>
    <name>Header</name>
    <message>
        <source>Page</source>
        <comment>the word of each page&apos;s header, before its number</comment>
        <translation>Seite</translation>
    </message>
</context>
<context>
    <name>JobName</name>
    <message>
        <source>%1, booklet</source>
        <translation>%1, Heft</translation>
    </message>
    <message>
        <source>%1, booklet fronts</source>
        <translation>%1, Heft, Vorderseiten</translation>
    </message>
    <message>
        <source>%1, booklet backs</source>
        <translation>%1, Heft, Rückseiten</translation>
    </message>
    <message>
        <source>%1, booklet fronts then backs</source>
        <translation>%1, Heft, erst Vorder-, dann Rückseiten</translation>
    </message>
    <message>
        <source> in %1 sections of 1 sheet</source>
        <translation> in %1 Lagen zu 1 Blatt</translation>
    </message>
    <message>
        <source> in %1 sections of %2 sheets</source>
        <translation> in %1 Lagen zu %2 Blättern</translation>
    </message>
    <message>
        <source> last to first</source>
        <translation> von hinten nach vorn</translation>
    </message>
    <message>
        <source>, sheet %1</source>
        <translation>, Blatt %1</translation>
    </message>
    <message>
        <source>, sheets %1 to the last</source>
        <translation>, Blätter %1 bis zum letzten</translation>
    </message>
    <message>
        <source>, sheets %1 to %2</source>
        <translation>, Blätter %1 bis %2</translation>
    </message>
    <message>
        <source>, side %1</source>
        <translation>, Blattseite %1</translation>
    </message>
    <message>
        <source>, sides %1 to the last</source>
        <translation>, Blattseiten %1 bis zur letzten</translation>
    </message>
    <message>
        <source>, sides %1 to %2</source>
        <translation>, Blattseiten %1 bis %2</translation>
    </message>
    <message>
        <source>%1, pages %2 and %3</source>
        <translation>%1, Seiten %2 und %3</translation>
    </message>
</context>
<context>
    <name>KeptText</name>
    <message>
        <source>A save of the file %1 on %2 was cut off before it finished, so the file may hold only part of the text saved then.

The text the file held before that save was kept. Put that text back into the file, or keep the file as it is now and delete the kept text?</source>
        <translation>Das Speichern der Datei %1 am %2 wurde abgebrochen, bevor es fertig war; die Datei enthält daher vielleicht nur einen Teil des damals gespeicherten Textes.

Der Text, den die Datei vor diesem Speichern enthielt, wurde aufbewahrt. Soll dieser Text in die Datei zurückgeschrieben werden, oder soll die Datei bleiben, wie sie ist, und der aufbewahrte Text gelöscht werden?</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Keep As It Is</source>
        <translation>So lassen</translation>
    </message>
    <message>
        <source>Decide Later</source>
        <translation>Später entscheiden</translation>
    </message>
    <message>
        <source>Cannot put the kept text back into the file %1:
%2
The kept text stays in %3.</source>
        <translation>Der aufbewahrte Text kann nicht in die Datei %1 zurückgeschrieben werden:
%2
Der aufbewahrte Text bleibt in %3.</translation>
    </message>
    <message>
        <source>When Quillory was ended on %2, the text of the file %1 had changes that were not saved. That text was kept.

Put the kept text into the file (what the file holds now is kept first), or keep the file as it is now and delete the kept text?</source>
        <translation>Als Quillory am %2 beendet wurde, hatte der Text der Datei %1 Änderungen, die nicht gespeichert waren. Dieser Text wurde aufbewahrt.

Soll der aufbewahrte Text in die Datei geschrieben werden (was die Datei jetzt enthält, wird vorher aufbewahrt), oder soll die Datei bleiben, wie sie ist, und der aufbewahrte Text gelöscht werden?</translation>
    </message>
    <message>
        <source>A save of the file %1 on %2 was cut off before it finished, and the text the file held before that save was kept. The file there now is not the one that save wrote over: it was replaced or written anew since.

Put the kept text into the file (what the file holds now is kept first), or keep the file as it is now and delete the kept text?</source>
        <translation>Das Speichern der Datei %1 am %2 wurde abgebrochen, bevor es fertig war, und der Text, den die Datei vor diesem Speichern enthielt, wurde aufbewahrt. Die Datei, die jetzt dort steht, ist nicht die, in die damals gespeichert wurde: Sie wurde seither ersetzt oder neu geschrieben.

Soll der aufbewahrte Text in die Datei geschrieben werden (was die Datei jetzt enthält, wird vorher aufbewahrt), oder soll die Datei bleiben, wie sie ist, und der aufbewahrte Text gelöscht werden?</translation>
    </message>
    <message numerus="yes">
        <source>The kept text is back in the file %1. What the file held until now is kept in %2 for %Ln days, should you need it.</source>
        <translation>
            <numerusform>Der aufbewahrte Text steht wieder in der Datei %1. Was die Datei bis jetzt enthielt, wird %Ln Tag lang in %2 aufbewahrt, falls Sie es brauchen.</numerusform>
            <numerusform>Der aufbewahrte Text steht wieder in der Datei %1. Was die Datei bis jetzt enthielt, wird %Ln Tage lang in %2 aufbewahrt, falls Sie es brauchen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LayoutMessages</name>
    <message>
        <source>Rows stop %1 mm before the fold, to keep the space at the fold free.</source>
        <translation>Die Zeilen enden %1 mm vor dem Falz, damit der Bundsteg frei bleibt.</translation>
    </message>
    <message>
        <source>The creep was held back by up to %1 mm on the inner sheets: their text would otherwise reach into the space at the fold.</source>
        <translation>Der Ausgleich der Papierverdrängung wurde auf den inneren Bogen um bis zu %1 mm zurückgehalten: ihr Text reichte sonst in den Bundsteg.</translation>
    </message>
</context>
<context>
    <name>PagePrinting</name>
    <message>
        <source>Print This Page</source>
        <translation>Diese Seite drucken</translation>
    </message>
    <message>
        <source>The booklet has pages 1 to %1.</source>
        <translation>Das Heft hat die Seiten 1 bis %1.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>No Text File Selected</source>
        <translation>Keine Textdatei ausgewählt</translation>
    </message>
    <message>
        <source>There is no page &quot;%1&quot; to print. %2</source>
        <translation>Es gibt keine Seite „%1“ zum Drucken. %2</translation>
    </message>
    <message>
        <source>Done: the sheet side of pages %1 and %2 went into the PDF file &quot;%3&quot;.</source>
        <translation>Fertig: Die Blattseite mit den Seiten %1 und %2 steht in der PDF-Datei „%3“.</translation>
    </message>
</context>
<context>
    <name>PdfDocument</name>
    <message>
        <source>It is a symbolic link to %1.</source>
        <translation>Es ist eine symbolische Verknüpfung auf %1.</translation>
    </message>
</context>
<context>
    <name>PreviewWindow</name>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Drucken …</translation>
    </message>
    <message>
        <source>Previous Page</source>
        <translation>Vorige Seite</translation>
    </message>
    <message>
        <source>Next Page</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Fit Width</source>
        <translation>Seitenbreite</translation>
    </message>
    <message>
        <source>Whole Page</source>
        <translation>Ganze Seite</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
</context>
<context>
    <name>PrintFailure</name>
    <message>
        <source>The page was not printed</source>
        <translation>Die Seite wurde nicht gedruckt</translation>
    </message>
    <message>
        <source>The booklet was not printed</source>
        <translation>Das Heft wurde nicht gedruckt</translation>
    </message>
    <message>
        <source>The fronts were not printed</source>
        <translation>Die Vorderseiten wurden nicht gedruckt</translation>
    </message>
    <message>
        <source>The backs were not printed</source>
        <translation>Die Rückseiten wurden nicht gedruckt</translation>
    </message>
    <message>
        <source>The printer cannot be set up</source>
        <translation>Der Drucker kann nicht eingerichtet werden</translation>
    </message>
    <message>
        <source>It is not known whether the page will print</source>
        <translation>Es ist nicht bekannt, ob die Seite gedruckt wird</translation>
    </message>
    <message>
        <source>It is not known whether the booklet will print</source>
        <translation>Es ist nicht bekannt, ob das Heft gedruckt wird</translation>
    </message>
    <message>
        <source>It is not known whether the fronts will print</source>
        <translation>Es ist nicht bekannt, ob die Vorderseiten gedruckt werden</translation>
    </message>
    <message>
        <source>It is not known whether the backs will print</source>
        <translation>Es ist nicht bekannt, ob die Rückseiten gedruckt werden</translation>
    </message>
    <message>
        <source>there is no printer on this system</source>
        <translation>auf diesem System gibt es keinen Drucker</translation>
    </message>
    <message>
        <source>no print server is running (it is looked for at %1)</source>
        <translation>es läuft kein Druckserver (er wird unter %1 gesucht)</translation>
    </message>
    <message>
        <source>the print server %1 refused the connection</source>
        <translation>der Druckserver %1 hat die Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>the print server %1 cannot be found: there is no such host</source>
        <translation>der Druckserver %1 wurde nicht gefunden: Diesen Rechner gibt es nicht</translation>
    </message>
    <message>
        <source>the print server %1 cannot be reached</source>
        <translation>der Druckserver %1 ist nicht erreichbar</translation>
    </message>
    <message>
        <source>the print server %1 did not answer within %2 seconds</source>
        <translation>der Druckserver %1 hat nicht innerhalb von %2 Sekunden geantwortet</translation>
    </message>
    <message>
        <source>the print server %1 broke off the connection without answering</source>
        <translation>der Druckserver %1 hat die Verbindung ohne Antwort abgebrochen</translation>
    </message>
    <message>
        <source>the print server %1 stopped answering after it was handed the job</source>
        <translation>der Druckserver %1 antwortet nicht mehr, seit er den Auftrag erhalten hat</translation>
    </message>
    <message>
        <source>the printer %1 does not exist on the print server %2</source>
        <translation>den Drucker %1 gibt es auf dem Druckserver %2 nicht</translation>
    </message>
    <message>
        <source>the printer %1 is not accepting jobs</source>
        <translation>der Drucker %1 nimmt keine Aufträge an</translation>
    </message>
    <message>
        <source>the print server stopped the job on the printer %1</source>
        <translation>der Druckserver hat den Auftrag auf dem Drucker %1 angehalten</translation>
    </message>
    <message>
        <source>the printer %1 did not take the job</source>
        <translation>der Drucker %1 hat den Auftrag nicht angenommen</translation>
    </message>
    <message>
        <source>printing failed</source>
        <translation>das Drucken ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>printing on the printer %1 failed</source>
        <translation>das Drucken auf dem Drucker %1 ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>the PDF file %1 could not be written</source>
        <translation>die PDF-Datei %1 konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the PDF file %1 would take the place of what is there</source>
        <translation>die PDF-Datei %1 würde ersetzen, was dort schon liegt</translation>
    </message>
    <message>
        <source>printing was cancelled</source>
        <translation>das Drucken wurde abgebrochen</translation>
    </message>
    <message>
        <source>Or print into a PDF file with --pdf OUT.</source>
        <translation>Oder drucken Sie mit --pdf AUSGABE in eine PDF-Datei.</translation>
    </message>
    <message>
        <source>Or choose Print to File (PDF) in Printer Setup.</source>
        <translation>Oder wählen Sie in der Druckereinrichtung „In PDF-Datei drucken“.</translation>
    </message>
    <message>
        <source>Add a printer in the system&apos;s printer settings.</source>
        <translation>Richten Sie in den Druckereinstellungen des Systems einen Drucker ein.</translation>
    </message>
    <message>
        <source>Check that the print server (CUPS) is running and that CUPS_SERVER, where it is set, names it; then print again.</source>
        <translation>Prüfen Sie, ob der Druckserver (CUPS) läuft und ob CUPS_SERVER, falls gesetzt, ihn nennt; drucken Sie dann erneut.</translation>
    </message>
    <message>
        <source>Check that the print server (CUPS) is running, then try again.</source>
        <translation>Prüfen Sie, ob der Druckserver (CUPS) läuft, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>Check the network and the print server&apos;s name (CUPS_SERVER, where it is set); then print again.</source>
        <translation>Prüfen Sie das Netzwerk und den Namen des Druckservers (CUPS_SERVER, falls gesetzt); drucken Sie dann erneut.</translation>
    </message>
    <message>
        <source>Check the network and the print server&apos;s name in the system&apos;s printer settings, then try again.</source>
        <translation>Prüfen Sie das Netzwerk und den Namen des Druckservers in den Druckereinstellungen des Systems, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>Look at the printer&apos;s queue before printing again, so that nothing prints twice.</source>
        <translation>Sehen Sie in der Warteschlange des Druckers nach, bevor Sie erneut drucken, damit nichts doppelt gedruckt wird.</translation>
    </message>
    <message>
        <source>Make another printer the default (lpoptions -d PRINTER).</source>
        <translation>Machen Sie einen anderen Drucker zum Standarddrucker (lpoptions -d DRUCKER).</translation>
    </message>
    <message>
        <source>Choose another printer in Printer Setup.</source>
        <translation>Wählen Sie in der Druckereinrichtung einen anderen Drucker.</translation>
    </message>
    <message>
        <source>The printer&apos;s administrator can let it take jobs again (cupsaccept %1); or make another printer the default.</source>
        <translation>Die Verwaltung des Druckers kann ihn wieder Aufträge annehmen lassen (cupsaccept %1); oder machen Sie einen anderen Drucker zum Standarddrucker.</translation>
    </message>
    <message>
        <source>The printer&apos;s administrator can let it take jobs again (cupsaccept %1); or choose another printer in Printer Setup.</source>
        <translation>Die Verwaltung des Druckers kann ihn wieder Aufträge annehmen lassen (cupsaccept %1); oder wählen Sie in der Druckereinrichtung einen anderen Drucker.</translation>
    </message>
    <message>
        <source>Look at the printer %1 and its queue, then print again.</source>
        <translation>Sehen Sie nach dem Drucker %1 und seiner Warteschlange, und drucken Sie dann erneut.</translation>
    </message>
    <message>
        <source>Print again; if it fails again, choose another printer.</source>
        <translation>Drucken Sie erneut; schlägt es wieder fehl, wählen Sie einen anderen Drucker.</translation>
    </message>
    <message>
        <source>Name another file after --pdf.</source>
        <translation>Nennen Sie nach --pdf eine andere Datei.</translation>
    </message>
    <message>
        <source>Choose another file in Printer Setup, and print again.</source>
        <translation>Wählen Sie in der Druckereinrichtung eine andere Datei, und drucken Sie erneut.</translation>
    </message>
    <message>
        <source>Make room on the disk, or name another file after --pdf, and print again.</source>
        <translation>Schaffen Sie Platz auf dem Datenträger oder nennen Sie nach --pdf eine andere Datei, und drucken Sie erneut.</translation>
    </message>
    <message>
        <source>Make room on the disk, or choose another file in Printer Setup, and print again.</source>
        <translation>Schaffen Sie Platz auf dem Datenträger oder wählen Sie in der Druckereinrichtung eine andere Datei, und drucken Sie erneut.</translation>
    </message>
    <message>
        <source>the page</source>
        <translation>die Seite</translation>
    </message>
    <message>
        <source>the fronts</source>
        <translation>die Vorderseiten</translation>
    </message>
    <message>
        <source>the backs</source>
        <translation>die Rückseiten</translation>
    </message>
    <message>
        <source>the booklet</source>
        <translation>das Heft</translation>
    </message>
    <message>
        <source>The printer %1 is stopped%2: %3 went to its queue and will wait there until the printer is started.</source>
        <translation>Der Drucker %1 ist angehalten%2: %3 ging in seine Warteschlange und wartet dort, bis der Drucker gestartet wird.</translation>
    </message>
    <message>
        <source>The printer %1 is stopped%2: %3 will wait in its queue until the printer is started.</source>
        <translation>Der Drucker %1 ist angehalten%2: %3 wartet in seiner Warteschlange, bis der Drucker gestartet wird.</translation>
    </message>
    <message>
        <source>The print server holds %1 in the queue of the printer %2%3 until the job is released.</source>
        <translation>Der Druckserver hält %1 in der Warteschlange des Druckers %2%3 zurück, bis der Auftrag freigegeben wird.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Print Anyway</source>
        <translation>Trotzdem drucken</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>the printer %1 takes at most %2 copies of a document, and %3 were asked for</source>
        <translation>der Drucker %1 nimmt höchstens %2 Exemplare eines Dokuments an, verlangt waren %3</translation>
    </message>
    <message>
        <source>Set at most %1 copies in the print dialog or in Printer Setup, then print again.</source>
        <translation>Stellen Sie im Druckdialog oder in der Druckereinrichtung höchstens %1 Exemplare ein, und drucken Sie dann erneut.</translation>
    </message>
    <message>
        <source>the program&apos;s print server module %1 was not loaded</source>
        <translation>das Druckservermodul %1 des Programms wurde nicht geladen</translation>
    </message>
    <message>
        <source>the folder of the PDF file %1 does not exist</source>
        <translation>der Ordner der PDF-Datei %1 existiert nicht</translation>
    </message>
    <message>
        <source>Reinstall the program (its package, quillory), so that the module is in its place and only its owner may change it.</source>
        <translation>Installieren Sie das Programm (sein Paket quillory) neu, damit das Modul an seinem Platz ist und nur sein Eigentümer es ändern kann.</translation>
    </message>
    <message>
        <source>Make the folder, or name a file in another folder after --pdf.</source>
        <translation>Legen Sie den Ordner an, oder nennen Sie nach --pdf eine Datei in einem anderen Ordner.</translation>
    </message>
    <message>
        <source>Choose a file in a folder that exists in Printer Setup, and print again.</source>
        <translation>Wählen Sie in der Druckereinrichtung eine Datei in einem vorhandenen Ordner, und drucken Sie erneut.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>„%1“</translation>
    </message>
</context>
<context>
    <name>PrintFlow</name>
    <message>
        <source>The last %1 pages are empty: the booklet takes %2 sheets; without them it takes %3.</source>
        <translation>Die letzten %1 Seiten sind leer: Das Heft braucht %2 Blätter, ohne sie %3.</translation>
    </message>
    <message>
        <source>Leave Them Out</source>
        <translation>Weglassen</translation>
    </message>
    <message>
        <source>Print All</source>
        <translation>Alle drucken</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>PrintServer</name>
    <message>
        <source>it is not there</source>
        <translation>es ist nicht vorhanden</translation>
    </message>
    <message>
        <source>%1 cannot be looked at: %2</source>
        <translation>%1 lässt sich nicht prüfen: %2</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>other users may change it</source>
        <translation>andere Benutzer können es ändern</translation>
    </message>
    <message>
        <source>other users may write in its folder %1</source>
        <translation>andere Benutzer können in seinen Ordner %1 schreiben</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <translation>es gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>its folder %1 belongs to another user</source>
        <translation>sein Ordner %1 gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>it belongs to another version of the program</source>
        <translation>es gehört zu einer anderen Version des Programms</translation>
    </message>
</context>
<context>
    <name>QtCommonDialog</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Printer Setup</source>
        <translation>Druckereinrichtung</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Several files in the folder %1 are shown as %2: their names differ only in characters that cannot be shown, so which one was chosen cannot be told.
Rename the file, or give its name to the program when it starts.</source>
        <translation>Mehrere Dateien im Ordner %1 werden als %2 angezeigt: Ihre Namen unterscheiden sich nur in Zeichen, die sich nicht anzeigen lassen, daher lässt sich nicht sagen, welche gewählt wurde.
Benennen Sie die Datei um, oder geben Sie ihren Namen beim Start des Programms an.</translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Der Ordner %1 existiert nicht.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Es ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>It is a folder, not a regular file.</source>
        <translation>Es ist ein Ordner, keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>It is a named pipe, not a regular file.</source>
        <translation>Es ist eine benannte Pipe, keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>It is a device, not a regular file.</source>
        <translation>Es ist ein Gerät, keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>It is a socket, not a regular file.</source>
        <translation>Es ist ein Socket, keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>; the old text could not be written back whole</source>
        <translation>; der alte Text konnte nicht vollständig zurückgeschrieben werden</translation>
    </message>
    <message>
        <source>It is the book itself.</source>
        <translation>Es ist das Buch selbst.</translation>
    </message>
</context>
<context>
    <name>SectionChoice</name>
    <message>
        <source>Print Booklet</source>
        <translation>Heft drucken</translation>
    </message>
    <message>
        <source>Sheets in each section, from 1 to %1. Each section folds on its own; %1 makes one booklet.</source>
        <translation>Blätter je Lage, von 1 bis %1. Jede Lage wird für sich gefaltet; %1 ergibt ein einziges Heft.</translation>
    </message>
    <message>
        <source>This booklet has %1 sheets. Folded as one it will not close or staple. Print it in sections?

In Sections prints it in %2, each folded on its own, then stacked in order and bound. Other Section Size lets you choose how many sheets each section has.</source>
        <translation>Dieses Heft hat %1 Blätter. In einem Stück gefaltet, lässt es sich weder schließen noch heften. In Lagen drucken?

„In Lagen“ druckt es in %2, jede für sich gefaltet, dann der Reihe nach gestapelt und gebunden. „Andere Lagengröße …“ lässt Sie wählen, wie viele Blätter jede Lage hat.</translation>
    </message>
    <message>
        <source>In Sections</source>
        <translation>In Lagen</translation>
    </message>
    <message>
        <source>Other Section Size…</source>
        <translation>Andere Lagengröße …</translation>
    </message>
    <message>
        <source>One Booklet</source>
        <translation>Ein Heft</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>1 sheet</source>
        <translation>1 Blatt</translation>
    </message>
    <message>
        <source>%1 sheets</source>
        <translation>%1 Blättern</translation>
    </message>
    <message>
        <source>%1 sections of %2</source>
        <translation>%1 Lagen zu %2</translation>
    </message>
    <message>
        <source>In %1: preview pages 1 to %2 are sides 1 to %2 of section 1, pages %3 to %4 those of section 2, and so on</source>
        <translation>In %1: Die Vorschauseiten 1 bis %2 sind die Blattseiten 1 bis %2 der Lage 1, die Seiten %3 bis %4 die der Lage 2 und so weiter</translation>
    </message>
</context>
<context>
    <name>SheetNumber</name>
    <message>
        <source>sheet %1 of %2</source>
        <translation>Blatt %1 von %2</translation>
    </message>
    <message>
        <source>sheet %1 of %2 · section %3 of %4</source>
        <translation>Blatt %1 von %2 · Lage %3 von %4</translation>
    </message>
</context>
<context>
    <name>TestSheet</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>A test sheet shows how a printer takes a sheet back: choose a printer for it, not a file.</source>
        <translation>Ein Testblatt zeigt, wie ein Drucker ein Blatt wieder einzieht: Wählen Sie dafür einen Drucker, keine Datei.</translation>
    </message>
    <message>
        <source>TEST SHEET, FRONT</source>
        <translation>TESTBLATT, VORDERSEITE</translation>
    </message>
    <message>
        <source>This is the top of every page.</source>
        <translation>Dies ist der obere Rand jeder Seite.</translation>
    </message>
    <message>
        <source>Mark the edge of the sheet that went into the printer first,</source>
        <translation>Markieren Sie die Kante des Blattes, die zuerst in den Drucker ging,</translation>
    </message>
    <message>
        <source>and whether this side lay up or down in the paper tray.</source>
        <translation>und ob diese Seite im Papierfach oben oder unten lag.</translation>
    </message>
    <message>
        <source>See how the sheet came out: printed side up, or down.</source>
        <translation>Sehen Sie, wie das Blatt herauskam: bedruckte Seite oben oder unten.</translation>
    </message>
    <message>
        <source>TEST SHEET, BACK</source>
        <translation>TESTBLATT, RÜCKSEITE</translation>
    </message>
    <message>
        <source>If this line stands upright behind the front&apos;s top line,</source>
        <translation>Steht diese Zeile aufrecht hinter der obersten Zeile der Vorderseite,</translation>
    </message>
    <message>
        <source>the turn was right: turn the stack the same way for the booklet.</source>
        <translation>war das Wenden richtig: Wenden Sie den Stapel für das Heft genauso.</translation>
    </message>
    <message>
        <source>If it stands upside down, turn the stack the other way round,</source>
        <translation>Steht sie auf dem Kopf, wenden Sie den Stapel andersherum,</translation>
    </message>
    <message>
        <source>bottom to top, or let the printer turn it by the other edge.</source>
        <translation>von unten nach oben, oder lassen Sie den Drucker an der anderen Kante wenden.</translation>
    </message>
    <message>
        <source>The front of the test sheet went to the printer.

When it has come out, note which edge went into the printer first and whether it came out printed side up. Then turn it over, keeping the top of the printed page at the top, and put it back into the paper tray the way the blank paper went in, as you will do with the booklet&apos;s stack.

The back then says whether the turn was right, and which choice to take for the booklet&apos;s backs.</source>
        <translation>Die Vorderseite des Testblattes ging an den Drucker.

Wenn es herausgekommen ist, merken Sie sich, welche Kante zuerst in den Drucker ging und ob es bedruckt nach oben herauskam. Drehen Sie es dann um, wobei der obere Rand der gedruckten Seite oben bleibt, und legen Sie es so in das Papierfach zurück, wie das leere Papier eingelegt war – so, wie Sie es mit dem Stapel des Heftes tun werden.

Die Rückseite sagt dann, ob das Wenden richtig war und welche Wahl Sie für die Rückseiten des Heftes treffen.</translation>
    </message>
    <message>
        <source>Print the Back</source>
        <translation>Rückseite drucken</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Front came out printed side up: choose</source>
        <translation>Kam die Vorderseite bedruckt nach oben heraus, wählen Sie:</translation>
    </message>
    <message>
        <source>Print the Backs</source>
        <translation>Rückseiten drucken</translation>
    </message>
    <message>
        <source>Front came out printed side down: choose</source>
        <translation>Kam die Vorderseite bedruckt nach unten heraus, wählen Sie:</translation>
    </message>
    <message>
        <source>Print the Backs Last to First</source>
        <translation>Rückseiten von hinten nach vorn drucken</translation>
    </message>
    <message>
        <source>Quillory test sheet, front</source>
        <translation>Quillory-Testblatt, Vorderseite</translation>
    </message>
    <message>
        <source>Quillory test sheet, back</source>
        <translation>Quillory-Testblatt, Rückseite</translation>
    </message>
    <message>
        <source>The backs are turned for the printer now: if this side stands upside down, do not choose “Turn the backs”.</source>
        <translation>Die Rückseiten werden jetzt für den Drucker gedreht: Steht diese Seite auf dem Kopf, lassen Sie „Rückseiten drehen“ weg.</translation>
    </message>
    <message>
        <source>A printer that prints both sides on the long edge: choose “Turn the backs”.</source>
        <translation>Ein Drucker, der beide Seiten über die lange Kante druckt: Wählen Sie „Rückseiten drehen“.</translation>
    </message>
    <message>
        <source>Hold the sheet against the light, this side towards you: where the front&apos;s cross falls on this side&apos;s scale is how far the backs are to move, X to the right and Y down, in millimetres. Add it to the backs&apos; shift.</source>
        <translation>Halten Sie das Blatt gegen das Licht, diese Seite zu Ihnen: Wo das Kreuz der Vorderseite auf die Skala dieser Seite fällt, so weit sind die Rückseiten zu verschieben, X nach rechts und Y nach unten, in Millimetern. Zählen Sie es zur Verschiebung der Rückseiten hinzu.</translation>
    </message>
</context>
<context>
    <name>quillory::windows::BookLoader</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Loading %1
%2 MB read</source>
        <translation>%1 wird geladen …
%2 MB gelesen</translation>
    </message>
    <message>
        <source>Loading %1
%2 of %3 MB</source>
        <translation>%1 wird geladen …
%2 von %3 MB</translation>
    </message>
</context>
<context>
    <name>quillory::windows::BookletLayoutDialog</name>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Booklet Layout</source>
        <translation>Heftlayout</translation>
    </message>
    <message>
        <source>The sheets</source>
        <translation>Die Blätter</translation>
    </message>
    <message>
        <source>As the printer has it</source>
        <translation>Wie im Drucker eingestellt</translation>
    </message>
    <message>
        <source>%1, %2 × %3 mm</source>
        <comment>a paper&apos;s name and size</comment>
        <translation>%1, %2 × %3 mm</translation>
    </message>
    <message>
        <source>Print fold &amp;marks and sheet numbers</source>
        <translation>Falz&amp;marken und Blattnummern drucken</translation>
    </message>
    <message>
        <source>&amp;Space at the fold:</source>
        <translation>&amp;Abstand am Falz:</translation>
    </message>
    <message>
        <source>Kept free of text on both sides of the fold, for the staples or the thread.</source>
        <translation>Bleibt auf beiden Seiten des Falzes frei von Text, für die Heftklammern oder den Faden.</translation>
    </message>
    <message>
        <source>&amp;Paper:</source>
        <translation>&amp;Papier:</translation>
    </message>
    <message>
        <source>The size of the sheets. Each sheet holds two pages side by side, its long side across.</source>
        <translation>Die Größe der Blätter. Jedes Blatt trägt zwei Seiten nebeneinander, mit der langen Seite quer.</translation>
    </message>
    <message>
        <source>Paper &amp;thickness:</source>
        <translation>Papier&amp;dicke:</translation>
    </message>
    <message>
        <source>In a thick fold the inner sheets stick out: their text moves toward the fold by this much for each sheet, so that the pages line up once trimmed. Office paper is about 0.1 mm.</source>
        <translation>In einem dicken Falz stehen die inneren Blätter vor: Ihr Text rückt je Blatt um so viel zum Falz hin, damit die Seiten nach dem Beschneiden bündig sind. Büropapier ist etwa 0,1 mm dick.</translation>
    </message>
    <message>
        <source>Short marks at the fold on each front, and “sheet 2 of 5” in small grey print at its foot, so that loose sheets go back in order.</source>
        <translation>Kurze Marken am Falz jeder Vorderseite und „Blatt 2 von 5“ klein und grau an ihrem Fuß, damit lose Blätter wieder in die richtige Reihenfolge kommen.</translation>
    </message>
    <message>
        <source>The backs</source>
        <translation>Die Rückseiten</translation>
    </message>
    <message>
        <source>T&amp;urn the backs</source>
        <translation>Rückseiten &amp;umdrehen</translation>
    </message>
    <message>
        <source>For a printer that turns each sheet over on its long edge: the backs are printed upside down, so that they come out upright. The test sheet&apos;s back says when you need this.</source>
        <translation>Für einen Drucker, der jedes Blatt an der langen Kante wendet: Die Rückseiten werden kopfüber gedruckt, damit sie aufrecht herauskommen. Die Rückseite des Testblatts sagt, wann Sie das brauchen.</translation>
    </message>
    <message>
        <source>Shift the backs ri&amp;ght:</source>
        <translation>Rückseiten nach &amp;rechts schieben:</translation>
    </message>
    <message>
        <source>and do&amp;wn:</source>
        <translation>und nach u&amp;nten:</translation>
    </message>
    <message>
        <source>Moves the text of every back as you see the printed back (less than 0: left or up), so that it lines up with the front. Hold the test sheet against the light to read how much.</source>
        <translation>Verschiebt den Text jeder Rückseite, so wie Sie die gedruckte Rückseite sehen (unter 0: nach links oder oben), damit er genau hinter der Vorderseite steht. Halten Sie das Testblatt gegen das Licht, um abzulesen, um wie viel.</translation>
    </message>
    <message>
        <source>Orange: the space at the fold. Dashed blue: where the text of the back goes; the triangle points to its top.</source>
        <translation>Orange: der Abstand am Falz. Blau gestrichelt: wohin der Text der Rückseite kommt; das Dreieck zeigt zu ihrem oberen Rand.</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>Every choice back to its default: nothing added, the grid as always</source>
        <translation>Jede Wahl zurück auf ihre Voreinstellung: nichts hinzugefügt, das Raster wie immer</translation>
    </message>
    <message>
        <source>These two choices are kept for printing into a file, and for a printer until you choose one in Printer Setup.</source>
        <translation>Diese beiden Einstellungen gelten für das Drucken in eine Datei und für einen Drucker, bis Sie einen in der Druckereinrichtung wählen.</translation>
    </message>
    <message>
        <source>These two choices are kept for the printer “%1”; each printer has its own.</source>
        <translation>Diese beiden Einstellungen gelten für den Drucker „%1“; jeder Drucker hat seine eigenen.</translation>
    </message>
</context>
<context>
    <name>quillory::windows::QuilloryAbout</name>
    <message>
        <source>About Quillory</source>
        <translation>Über Quillory</translation>
    </message>
    <message>
        <source>Quillory %1</source>
        <translation>Quillory %1</translation>
    </message>
    <message>
        <source>Lays out a plain text file as a folded booklet and prints it.</source>
        <translation>Setzt eine reine Textdatei als gefaltetes Heft und druckt sie.</translation>
    </message>
    <message>
        <source>Quillory is free software: you may share and change it under the GNU General Public License, version 3 or any later version (GPL-3.0-or-later). It comes with no warranty.</source>
        <translation>Quillory ist freie Software: Sie dürfen es unter der GNU General Public License, Version 3 oder jeder späteren Version (GPL-3.0-or-later), weitergeben und verändern. Es wird ohne jede Gewährleistung bereitgestellt.</translation>
    </message>
    <message>
        <source>Its home, with its sources and releases: %1</source>
        <translation>Projektseite mit Quelltext und Veröffentlichungen: %1</translation>
    </message>
</context>
<context>
    <name>quillory::windows::QuilloryHelp</name>
    <message>
        <source>Quillory Help</source>
        <translation>Quillory-Hilfe</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Hilfetext</translation>
    </message>
    <message>
        <source>Cannot read the help file %1:
%2</source>
        <translation>Die Hilfedatei %1 kann nicht gelesen werden:
%2</translation>
    </message>
    <message>
        <source>&amp;Edit Help</source>
        <translation>Hilfe &amp;bearbeiten</translation>
    </message>
    <message>
        <source>&amp;About Quillory</source>
        <translation>&amp;Über Quillory</translation>
    </message>
</context>
<context>
    <name>quillory::windows::QuillorySetup</name>
    <message>
        <source>Quillory</source>
        <translation>Quillory</translation>
    </message>
    <message>
        <source>Currently Loaded Text File</source>
        <translation>Derzeit geladene Textdatei</translation>
    </message>
    <message>
        <source>Currently loaded text file</source>
        <translation>Derzeit geladene Textdatei</translation>
    </message>
    <message>
        <source>Unformatted text</source>
        <translation>Unformatierter Text</translation>
    </message>
    <message>
        <source>Left hand Page</source>
        <translation>Linke Seite</translation>
    </message>
    <message>
        <source>Right hand Page</source>
        <translation>Rechte Seite</translation>
    </message>
    <message>
        <source>Left hand page</source>
        <translation>Linke Seite</translation>
    </message>
    <message>
        <source>Right hand page</source>
        <translation>Rechte Seite</translation>
    </message>
    <message>
        <source>Current Page</source>
        <translation>Aktuelle Seite</translation>
    </message>
    <message>
        <source>&amp;Load Text File</source>
        <translation>Textdatei &amp;laden</translation>
    </message>
    <message>
        <source>&amp;Printer Setup</source>
        <translation>&amp;Druckereinrichtung</translation>
    </message>
    <message>
        <source>Print &amp;This Page</source>
        <translation>Diese &amp;Seite drucken</translation>
    </message>
    <message>
        <source>Print &amp;Booklet</source>
        <translation>&amp;Heft drucken</translation>
    </message>
    <message>
        <source>Print in &amp;Sections</source>
        <translation>In La&amp;gen drucken</translation>
    </message>
    <message>
        <source>&amp;Wrap long lines</source>
        <translation>Lange Zeilen &amp;umbrechen</translation>
    </message>
    <message>
        <source>Lines too long for a page go on in the rows below instead of being cut off at the fold and the paper&apos;s edge</source>
        <translation>Zeilen, die für eine Seite zu lang sind, gehen in den Zeilen darunter weiter, statt am Falz und am Papierrand abgeschnitten zu werden</translation>
    </message>
    <message>
        <source>&amp;Edit Pages</source>
        <translation>Seiten &amp;bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>H&amp;ilfe</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The book file could not be read.

%1
%2</source>
        <translation>Die Textdatei des Buchs konnte nicht gelesen werden.

%1
%2</translation>
    </message>
    <message>
        <source>%1
This is no page: %2</source>
        <translation>%1
Das ist keine Seite: %2</translation>
    </message>
    <message>
        <source>Text files</source>
        <translation>Textdateien</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Sets page to load for viewing and printing</source>
        <translation>Legt die Seite fest, die angezeigt und gedruckt wird</translation>
    </message>
    <message>
        <source>Print This Page</source>
        <translation>Diese Seite drucken</translation>
    </message>
    <message>
        <source>Print Booklet</source>
        <translation>Heft drucken</translation>
    </message>
    <message>
        <source>Displays unformatted text</source>
        <translation>Zeigt den unformatierten Text</translation>
    </message>
    <message>
        <source>%1 — Quillory</source>
        <translation>%1 — Quillory</translation>
    </message>
    <message>
        <source>1 row</source>
        <translation>1 Zeile</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 Zeilen</translation>
    </message>
    <message>
        <source>%1 pages on 1 sheet</source>
        <translation>%1 Seiten auf 1 Blatt</translation>
    </message>
    <message>
        <source>%1 pages on %2 sheets</source>
        <translation>%1 Seiten auf %2 Blättern</translation>
    </message>
    <message>
        <source>Booklet La&amp;yout…</source>
        <translation>Heftl&amp;ayout …</translation>
    </message>
</context>
<context>
    <name>quillory::windows::QuilloryTextEdit</name>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>The file is too large to open.</source>
        <translation>Die Datei ist zu groß zum Öffnen.</translation>
    </message>
    <message>
        <source>The text holds characters that the Windows-1252 file %1 cannot store, so nothing was saved. Remove them and save again.</source>
        <translation>Der Text enthält Zeichen, die die Windows-1252-Datei %1 nicht aufnehmen kann; daher wurde nichts gespeichert. Entfernen Sie diese Zeichen und speichern Sie erneut.</translation>
    </message>
    <message>
        <source>The file is as it was before.</source>
        <translation>Die Datei ist unverändert.</translation>
    </message>
    <message>
        <source>No file was written there.</source>
        <translation>Dort wurde keine Datei geschrieben.</translation>
    </message>
    <message>
        <source>The file may now hold only part of the new text. Its old text is kept, and is offered back when the file is next opened.</source>
        <translation>Die Datei enthält jetzt vielleicht nur einen Teil des neuen Textes. Ihr alter Text wird aufbewahrt und beim nächsten Öffnen der Datei wieder angeboten.</translation>
    </message>
    <message>
        <source>Cannot save the file %1:
%2
%3</source>
        <translation>Die Datei %1 kann nicht gespeichert werden:
%2
%3</translation>
    </message>
    <message>
        <source>%1 %2 - Saved %3</source>
        <translation>%1 %2 - Gespeichert %3</translation>
    </message>
    <message>
        <source>The file %1 was changed by another program after it was read here.

Saving replaces those changes with the text of this window. Cancel the save, or overwrite the file?</source>
        <translation>Die Datei %1 wurde von einem anderen Programm geändert, nachdem sie hier gelesen wurde.

Speichern ersetzt diese Änderungen durch den Text dieses Fensters. Speichern abbrechen oder die Datei überschreiben?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>This window reads the file again each time you come back to it. Save the changes first, discard them, or keep editing without reading the file again?</source>
        <translation>Dieses Fenster liest die Datei jedes Mal neu, wenn Sie zu ihm zurückkehren. Die Änderungen zuerst speichern, verwerfen oder weiter bearbeiten, ohne die Datei neu zu lesen?</translation>
    </message>
    <message>
        <source>Save them before the window closes, discard them, or keep editing?</source>
        <translation>Sollen sie gespeichert werden, bevor das Fenster schließt, verworfen werden, oder möchten Sie weiter bearbeiten?</translation>
    </message>
    <message>
        <source>The text of %1 has changes that are not saved.

%2</source>
        <translation>Der Text von %1 hat Änderungen, die nicht gespeichert sind.

%2</translation>
    </message>
    <message>
        <source>Cannot read the file %1:
%2</source>
        <translation>Die Datei %1 kann nicht gelesen werden:
%2</translation>
    </message>
    <message>
        <source>Quillory Text Edit</source>
        <translation>Quillory – Text bearbeiten</translation>
    </message>
    <message>
        <source>Book text</source>
        <translation>Buchtext</translation>
    </message>
    <message>
        <source>Help Edit</source>
        <translation>Hilfe bearbeiten</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Hilfetext</translation>
    </message>
    <message>
        <source>Cannot save the help text: there is no usable home folder (HOME is not set to one) to keep your own copy of it in, and the installed help text is never written. Nothing was saved.</source>
        <translation>Der Hilfetext kann nicht gespeichert werden: Es gibt keinen nutzbaren persönlichen Ordner (HOME nennt keinen), um Ihre eigene Kopie darin aufzubewahren, und der installierte Hilfetext wird nie geschrieben. Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>Cannot save the help text: the folder %1 for your own copy of it cannot be made:
%2
Nothing was saved.</source>
        <translation>Der Hilfetext kann nicht gespeichert werden: Der Ordner %1 für Ihre eigene Kopie kann nicht angelegt werden:
%2
Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>&amp;Keep Editing</source>
        <translation>&amp;Weiter bearbeiten</translation>
    </message>
</context>
<context>
    <name>quillory::windows::SheetMiniature</name>
    <message>
        <source>Picture of a sheet side</source>
        <translation>Bild einer Blattseite</translation>
    </message>
</context>
</TS>
